/*
 * Poses a two-bone limb by handing the current world positions to the shared solver and writing
 * the local rotations it returns back to the bones. The side settings must be loaded at start
 * before a solve does anything, and the last result stays readable in the rotation fields.
 */
#include "bike/rider/ik.h"

#include "bike/rider/rider_fields.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

using Engine::Transform;

void IK::DeclareFields(Engine::FieldList<IK>& f) {
    ObjectField(f, "Root", &IK::Root, "Upper bone (shoulder or hip)");
    ObjectField(f, "Mid", &IK::Mid, "Lower bone (elbow or knee)");
    ObjectField(f, "End", &IK::End, "Hand or foot");
    ObjectField(f, "MidIK", &IK::MidIK, "Where the elbow or knee points");
    ObjectField(f, "EndIK", &IK::EndIK, "Where the hand or foot goes (a grip or peg)");
    f.Field("armOrLeg", &IK::armOrLeg, "An arm (true) or a leg");
}

void IK::Start() {
    const LimbSide side = LimbSide::For(armOrLeg);
    fixAngle = side.fixAngle;
    twistFix = side.twistFix;
    switchSide = side.switchSide;
    rootFix = ROOT_FIX;
    // Recorded before the first solve, since each solve overwrites the end's rotation;
    // ResetEndRotation goes back to it.
    if (End) endStartRot = End->transform().localRotation();
    sideSet_ = true;
}

void IK::ResetEndRotation() {
    if (End) End->transform().SetLocalRotation(endStartRot);
}

void IK::Solve() {
    if (!sideSet_ || !Root || !Mid || !End || !MidIK || !EndIK) return;
    Transform& root = Root->transform();
    Transform& mid = Mid->transform();
    TwoBonePose pose{root.position(), mid.position(), End->transform().position(), EndIK->transform().position(),
                     MidIK->transform().position()};
    // The solver returns local rotations, so it needs the parent's world rotation; a root without
    // a parent keeps the pose's default.
    if (root.parent()) pose.rootParentRotation = root.parent()->rotation();
    pose.midLocalEuler = mid.localEulerAngles();
    const TwoBoneResult result = SolveTwoBone(pose, LimbSide{fixAngle, twistFix, switchSide}, rootFix);
    rootRotation = result.rootLocal;
    midRotation = result.midLocal;
    root.SetLocalRotation(rootRotation);
    mid.SetLocalRotation(midRotation);
    // Set last and in world space, so the turns of the bones above do not alter it.
    End->transform().SetRotation(EndIK->transform().rotation());
}

}  // namespace Vantoro::Gameplay::Rider
