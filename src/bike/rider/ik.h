#pragma once
// A kinematic two-bone limb while the rider is alive: after all frame updates the upper and lower
// bones turn so the end (hand or foot) reaches `EndIK` on the bar or peg, bending towards `MidIK`,
// and the end takes `EndIK`'s world rotation.
#include "bike/rider/two_bone_solver.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class IK : public Engine::Component {
public:
    std::string_view TypeName() const override { return "IK"; }
    static void DeclareFields(Engine::FieldList<IK>& f);

    Engine::Ref<Engine::SceneObject> Root, Mid, End;
    Engine::Quat rootRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quat midRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::SceneObject> MidIK, EndIK;
    bool armOrLeg = true;
    float fixAngle = 0.0f;
    Engine::Vec3 rootFix{0.0f};
    Engine::Vec3 twistFix{0.0f};
    int switchSide = 1;
    Engine::Quat endStartRot{1.0f, 0.0f, 0.0f, 0.0f};

    void ResetEndRotation();
    // One solve and pose, as after the frame's updates.
    void Solve();

protected:
    void Start() override;
    void LateUpdate() override { Solve(); }

private:
    bool sideSet_ = false;
};

}  // namespace Vantoro::Gameplay::Rider
