/*
 * Supplies the joint that JointObject::Join then connects, and anchors if it sits on another
 * object.
 */
#include "objects/joints/hinge_object.h"

#include "engine/physics/hinge_joint.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

Engine::Joint* HingeObject::AddJoint(Engine::SceneObject& carrier) {
    auto* hinge = carrier.AddComponent<Engine::HingeJoint>();
    hinge->SetEnablePreprocessing(false);
    return hinge;
}

}  // namespace Vantoro::Objects
