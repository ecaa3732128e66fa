/*
 * Registers the bike's component types with the engine's registry, pairing each C++ type with the
 * name templates and scenes use for it. It must run before a template or scene that uses these
 * names is loaded. A new bike component needs an include and a line here.
 */
#include "bike/bike_components.h"

#include "bike/bike_camera_target.h"
#include "bike/bike_motor.h"
#include "bike/bike_parts.h"
#include "bike/bike_tricks_controller.h"
#include "bike/bike_showcase.h"
#include "bike/camera_follow.h"
#include "bike/camera_zoom_area.h"
#include "bike/character_meshes.h"
#include "bike/engine_sound.h"
#include "bike/freeze_constraints.h"
#include "bike/position_fix.h"
#include "bike/steer_wheel.h"
#include "bike/transforml_limits.h"
#include "bike/wheel.h"
#include "bike/wind_velocity_to_shader.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Gameplay::Bike {

void RegisterBikeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<BikeParts>("BikeParts");
    registry.Register<CharacterMeshes>("CharacterMeshes");
    registry.Register<BikeMotor>("BikeMotor");
    registry.Register<Wheel>("Wheel");
    registry.Register<EngineSound>("EngineSound");
    registry.Register<SteerWheel>("SteerWheel");
    registry.Register<PositionFix>("PositionFix");
    // The string is the key that data refers to, so its spelling has to stay in step with the
    // data, even where it looks odd.
    registry.Register<TransformlLimits>("TransformlLimits");
    registry.Register<WindVelocityToShader>("WindVelocityToShader");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<BikeCameraTarget>("BikeCameraTarget");
    registry.Register<CameraZoomArea>("CameraZoomArea");
    registry.Register<FreezeConstraints>("FreezeConstraints");
    registry.Register<BikeShowcase>("BikeShowcase");
    registry.Register<BikeTricksController>("BikeTricksController");
}

}  // namespace Vantoro::Gameplay::Bike
