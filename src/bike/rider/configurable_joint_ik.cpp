/*
 * Bends a two-bone limb so that its end reaches for a target. Update collects world positions,
 * SolveTwoBone turns them into local rotations, and these are either written to the bones or given
 * to the joints as targets with freshly computed springs. Start records the rest rotations and
 * drives and then disables the component, so it works only once enabled again. Enabling frees the
 * joints' angular axes and disabling limits them, while ReleaseBone takes one bone out of the
 * drive.
 */
#include "bike/rider/configurable_joint_ik.h"

#include <algorithm>

#include "core/state/play_session_state.h"
#include "bike/rider/rider_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

using Engine::ConfigurableJoint;
using Engine::ConfigurableJointMotion;

// The default curve falls from 1 for a bone at rest to 0 at a speed ratio of 1.
ConfigurableJointIK::ConfigurableJointIK() : velocityCompensation(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

void ConfigurableJointIK::DeclareFields(Engine::FieldList<ConfigurableJointIK>& f) {
    ObjectField(f, "root", &ConfigurableJointIK::root, "Upper bone, with its joint");
    ObjectField(f, "mid", &ConfigurableJointIK::mid, "Lower bone, with its joint");
    ObjectField(f, "end", &ConfigurableJointIK::end, "Hand or foot");
    ObjectField(f, "elbowTarget", &ConfigurableJointIK::elbowTarget, "Where the elbow or knee points");
    ObjectField(f, "target", &ConfigurableJointIK::target, "Where the hand or foot is driven");
    f.Field("animatePhysics", &ConfigurableJointIK::animatePhysics, "Drive the joints (true) or set the bones");
    f.Field("armOrLeg", &ConfigurableJointIK::armOrLeg, "An arm (true) or a leg");
    f.Custom("velocityCompensation", "[[speed ratio, spring], ...]", "Spring by bone speed over its recorded spring",
             [](ConfigurableJointIK& c, const nlohmann::json& v) { return Engine::AnimationCurve::Parse(v, c.velocityCompensation); });
}

void ConfigurableJointIK::Start() {
    if (root) {
        // The rest rotation has to be taken before anything drives the bone, because
        // SetTargetRotationLocal measures later targets against it.
        rootStartRotation = root->transform().localRotation();
        rootJoint = root->GetComponent<ConfigurableJoint>();
        rootRBody = root->GetComponent<Engine::Rigidbody>();
    }
    if (mid) {
        midStartRotation = mid->transform().localRotation();
        midJoint = mid->GetComponent<ConfigurableJoint>();
        midRBody = mid->GetComponent<Engine::Rigidbody>();
    }
    if (rootJoint) {
        rootAngularXDrive = rootJoint->angularXDrive();
        rootAngularYZDrive = rootJoint->angularYZDrive();
    }
    if (midJoint) {
        midAngularXDrive = midJoint->angularXDrive();
        midAngularYZDrive = midJoint->angularYZDrive();
    }
    // The springs are kept apart from the drives because Drive overwrites positionSpring in the
    // stored drives on each update, while its speed ratio needs the recorded value.
    rootAngularXSpring = rootAngularXDrive.positionSpring;
    rootAngularYZSpring = rootAngularYZDrive.positionSpring;
    midAngularXSpring = midAngularXDrive.positionSpring;
    midAngularYZSpring = midAngularYZDrive.positionSpring;
    const LimbSide side = LimbSide::For(armOrLeg);
    fixAngle = side.fixAngle;
    twistFix = side.twistFix;
    switchSide = side.switchSide;
    started_ = true;
    // Only the ragdoll turns the physical chain on.
    SetEnabled(false);
}

// If this runs before Start has found the joints, they are null and SetAngularMotions skips them.
void ConfigurableJointIK::OnEnable() { SetAngularMotions(ConfigurableJointMotion::Free); }

void ConfigurableJointIK::OnDisable() { SetAngularMotions(ConfigurableJointMotion::Limited); }

void ConfigurableJointIK::SetAngularMotions(ConfigurableJointMotion motion) {
    // A released bone stays limited for good.
    const bool freeing = motion == ConfigurableJointMotion::Free;
    // A released joint is swapped for null only when freeing, so limiting still reaches both
    // joints.
    for (ConfigurableJoint* joint : {freeing && releaseRoot ? nullptr : rootJoint.get(),
                                     freeing && releaseMid ? nullptr : midJoint.get()})
        if (joint)
            for (auto axis : {ConfigurableJoint::X, ConfigurableJoint::Y, ConfigurableJoint::Z}) joint->SetAngularMotion(axis, motion);
}

void ConfigurableJointIK::Update() {
    // The solver needs all five objects. With a single bone released it still solves the whole
    // limb, and DrivePhysics leaves that bone out.
    if (!started_ || (releaseRoot && releaseMid) || !root || !mid || !end || !target || !elbowTarget) return;
    Engine::Transform& rootT = root->transform();
    TwoBonePose pose{rootT.position(), mid->transform().position(), end->transform().position(),
                     target->transform().position(), elbowTarget->transform().position()};
    // The positions are in world space, so the solver needs the parent's rotation to give the
    // root's result in local space. Without a parent the pose keeps its default.
    if (rootT.parent()) pose.rootParentRotation = rootT.parent()->rotation();
    pose.midLocalEuler = mid->transform().localEulerAngles();
    const TwoBoneResult result = SolveTwoBone(pose, LimbSide{fixAngle, twistFix, switchSide});
    rootRotation = result.rootLocal;
    midRotation = result.midLocal;
    // In this mode the solved rotations go straight onto the bones, and the joints' targets and
    // springs are not touched.
    if (!animatePhysics) {
        rootT.SetLocalRotation(rootRotation);
        mid->transform().SetLocalRotation(midRotation);
        return;
    }
    DrivePhysics(result);
}

void ConfigurableJointIK::DrivePhysics(const TwoBoneResult& result) {
    // Sleeping bodies would not react to new joint targets, so both are woken first.
    for (Engine::Rigidbody* body : {rootRBody.get(), midRBody.get()})
        if (body && body->IsSleeping()) body->WakeUp();
    const auto& state = Core::PlaySessionState::Current();
    // The player's control is kept separately for arms and legs, and both bones of a limb share
    // one value.
    const float control = armOrLeg ? state.armsControl : state.legsControl;
    if (rootJoint && !releaseRoot) {
        rootJoint->SetTargetRotationLocal(result.rootLocal, rootStartRotation);
        Drive(*rootJoint, rootRBody.get(), rootAngularXDrive, rootAngularXSpring, rootAngularYZDrive, rootAngularYZSpring,
              velocityCompensation, control);
    }
    if (midJoint && !releaseMid) {
        midJoint->SetTargetRotationLocal(result.midLocal, midStartRotation);
        Drive(*midJoint, midRBody.get(), midAngularXDrive, midAngularXSpring, midAngularYZDrive, midAngularYZSpring,
              velocityCompensation, control);
    }
}

// The two drives are references to the stored members, so the new springs remain there after the
// call. Damper and maximum force go to the joint as recorded.
void ConfigurableJointIK::Drive(ConfigurableJoint& joint, const Engine::Rigidbody* body, Engine::JointDrive& x,
                                float xSpring, Engine::JointDrive& yz, float yzSpring,
                                const Engine::AnimationCurve& curve, float control) {
    // A bone moving fast against its recorded spring is let go a little, so hits look loose.
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    // The recorded spring only scales the speed and is not part of the result. At speed 5 against
    // a recorded 20 the ratio is 0.25; the default curve gives 0.75, and control 1 adds 5, making
    // 5.75. A recorded spring of 0 counts as ratio 1, where the default curve leaves only the
    // control's part.
    auto spring = [&](float recorded) {
        const float ratio = recorded > 0.0f ? std::clamp(speed / recorded, 0.0f, 1.0f) : 1.0f;
        return curve.Evaluate(ratio) + 5.0f * control;
    };
    x.positionSpring = spring(xSpring);
    yz.positionSpring = spring(yzSpring);
    joint.SetAngularXDrive(x);
    joint.SetAngularYZDrive(yz);
}

// True releases the root bone, false the mid one. The springs are zeroed in the stored drives as
// well as on the joint, and the flag then keeps DrivePhysics from raising them again. The flag is
// set even when the bone has no joint.
void ConfigurableJointIK::ReleaseBone(bool rootOrMid) {
    ConfigurableJoint* joint = rootOrMid ? rootJoint.get() : midJoint.get();
    Engine::JointDrive& x = rootOrMid ? rootAngularXDrive : midAngularXDrive;
    Engine::JointDrive& yz = rootOrMid ? rootAngularYZDrive : midAngularYZDrive;
    x.positionSpring = 0.0f;
    yz.positionSpring = 0.0f;
    if (joint) {
        for (auto axis : {ConfigurableJoint::X, ConfigurableJoint::Y, ConfigurableJoint::Z})
            joint->SetAngularMotion(axis, ConfigurableJointMotion::Limited);
        joint->SetAngularXDrive(x);
        joint->SetAngularYZDrive(yz);
        // The identity target replaces the last solved one, so the joint no longer holds a pose
        // from the solver.
        joint->SetTargetRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    (rootOrMid ? releaseRoot : releaseMid) = true;
}

}  // namespace Vantoro::Gameplay::Rider
