#pragma once
// Spins the body it sits on: a simulated body is given `angularVelocity` (radians per second, in
// the object's own axes) every physics step; a body with a hinge is spun by the hinge's motor
// instead, started once on creation at `angularVelocity.x` read as degrees per second.
// Switching the component off (a holder took the body) stops the own spin.
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class RigidBodyRotate : public Engine::Component {
public:
    std::string_view TypeName() const override { return "RigidBodyRotate"; }
    static void DeclareFields(Engine::FieldList<RigidBodyRotate>& f);

    // Changes the stored spin only: a hinge motor keeps the speed it was started with.
    void SetSpeedX(float value) { angularVelocity.x = value; }
    bool useHinge() const { return useHinge_; }

    Engine::Vec3 angularVelocity{0.0f, 0.0f, 0.0f};

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody> rb_;
    Engine::Ref<Engine::HingeJoint> hinge_;
    bool useHinge_ = false;
};

}  // namespace Vantoro::Objects
