/*
 * Gives the shared joint set-up a fixed joint, which allows no turning between the bodies.
 */
#include "objects/joints/pin_object.h"

#include "engine/physics/fixed_joint.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

Engine::Joint* PinObject::AddJoint(Engine::SceneObject& carrier) { return carrier.AddComponent<Engine::FixedJoint>(); }

}  // namespace Vantoro::Objects
