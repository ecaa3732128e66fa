/*
 * Ties each joint component type to its template name; the strings are written out apart from the
 * TypeName of classes such as PinObject, so a rename has to change both alike.
 */
#include "objects/joints/register_joint_components.h"

#include "engine/assets/component_registry.h"
#include "objects/joints/hinge_object.h"
#include "objects/joints/hinge_platform.h"
#include "objects/joints/metal_rope_object.h"
#include "objects/joints/pin_object.h"
#include "objects/joints/wheel_spin.h"

namespace Vantoro::Objects {

void RegisterJointComponents(Engine::ComponentRegistry& registry) {
    registry.Register<HingeObject>("HingeObject");
    registry.Register<PinObject>("PinObject");
    registry.Register<MetalRopeObject>("MetalRopeObject");
    registry.Register<HingePlatform>("HingePlatform");
    registry.Register<WheelSpin>("WheelSpin");
}

}  // namespace Vantoro::Objects
