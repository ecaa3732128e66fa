#pragma once
// A physical two-bone limb of the ragdoll: every frame while enabled it solves towards `target`
// (bending towards `elbowTarget`) and drives the two bones' joints there, with springs that soften
// as a bone moves fast and stiffen while the player holds that limb's button. Enabled only while
// the rider is a ragdoll.
#include "bike/rider/two_bone_solver.h"
#include "engine/animation/animation_curve.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class ConfigurableJointIK : public Engine::Component {
public:
    ConfigurableJointIK();
    std::string_view TypeName() const override { return "ConfigurableJointIK"; }
    // "armOrLeg", "velocityCompensation" ([[speed ratio, spring], ...]).
    static void DeclareFields(Engine::FieldList<ConfigurableJointIK>& f);

    Engine::Ref<Engine::SceneObject> root, mid, end;
    Engine::Quat rootRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quat midRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::ConfigurableJoint> rootJoint, midJoint;
    Engine::Ref<Engine::Rigidbody> rootRBody, midRBody;
    Engine::Quat rootStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quat midStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::SceneObject> elbowTarget, target;
    bool animatePhysics = true;
    bool armOrLeg = true;
    float fixAngle = 0.0f;
    Engine::Vec3 twistFix{0.0f};
    int switchSide = 1;
    Engine::JointDrive rootAngularXDrive, rootAngularYZDrive, midAngularXDrive, midAngularYZDrive;
    float rootAngularXSpring = 0.0f, rootAngularYZSpring = 0.0f, midAngularXSpring = 0.0f, midAngularYZSpring = 0.0f;
    bool releaseRoot = false;
    bool releaseMid = false;
    Engine::AnimationCurve velocityCompensation;

    // Lets one bone of the chain go limp for good: true the upper bone, false the lower one.
    void ReleaseBone(bool rootOrMid);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetAngularMotions(Engine::ConfigurableJointMotion motion);
    void DrivePhysics(const TwoBoneResult& result);
    static void Drive(Engine::ConfigurableJoint& joint, const Engine::Rigidbody* body, Engine::JointDrive& x,
                      float xSpring, Engine::JointDrive& yz, float yzSpring, const Engine::AnimationCurve& curve,
                      float control);

    bool started_ = false;
};

}  // namespace Vantoro::Gameplay::Rider
