/*
 * Ties the hazard component classes to the names they are looked up by, in a registry the caller
 * owns and passes in.
 */
#include "objects/hazards/register_hazard_components.h"

#include "engine/assets/component_registry.h"
#include "objects/hazards/boost.h"
#include "objects/hazards/bouncy_ball.h"
#include "objects/hazards/fan_area.h"
#include "objects/hazards/jump_off.h"
#include "objects/hazards/kill_on_collision.h"
#include "objects/hazards/killer_whale.h"
#include "objects/hazards/material_color_blink.h"
#include "objects/hazards/object_rotate.h"
#include "objects/hazards/rigid_body_rotate.h"
#include "objects/hazards/saw_blade.h"
#include "objects/hazards/spiked_plane_custom_object.h"
#include "objects/hazards/wind_area.h"

namespace Vantoro::Objects {

void RegisterHazardComponents(Engine::ComponentRegistry& registry) {
    // The string and the template argument are separate, so the compiler does not notice a
    // mismatch; for a class such as SawBlade the string equals its TypeName(), and a rename has to
    // change both. HazardVolume, the base of WindArea, gets no entry of its own here.
    registry.Register<KillOnCollision>("KillOnCollision");
    registry.Register<SpikedPlaneCustomObject>("SpikedPlaneCustomObject");
    registry.Register<JumpOff>("JumpOff");
    registry.Register<Boost>("Boost");
    registry.Register<WindArea>("WindArea");
    registry.Register<FanArea>("FanArea");
    registry.Register<SawBlade>("SawBlade");
    registry.Register<BouncyBall>("BouncyBall");
    registry.Register<ObjectRotate>("ObjectRotate");
    registry.Register<MaterialColorBlink>("MaterialColorBlink");
    registry.Register<KillerWhale>("KillerWhale");
    registry.Register<RigidBodyRotate>("RigidBodyRotate");
}

}  // namespace Vantoro::Objects
