/*
 * Wakes whichever of the two joined bodies exist while the joint can still name them, then
 * disables the joint before handing it over for destruction.
 */
#include "objects/joints/joint_release.h"

#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Objects {

void ReleaseJoint(Engine::Joint& joint) {
    if (auto* own = joint.GetComponent<Engine::Rigidbody>()) own->WakeUp();
    if (auto* held = joint.connectedBody()) held->WakeUp();
    joint.SetEnabled(false);
    joint.engine().Destroy(joint);
}

}  // namespace Vantoro::Objects
