#pragma once
// Travels like the mover and spins what it carries on a motorised hinge, with its own spin delay
// and spin time.
#include "objects/movers/travel_unit.h"

namespace Vantoro::Engine {
class HingeJoint;
}

namespace Vantoro::Objects {

class MoverRotatorObject : public TravelUnit {
public:
    std::string_view TypeName() const override { return "MoverRotatorObject"; }
    static void DeclareFields(Engine::FieldList<MoverRotatorObject>& f);

    void Reset() override;
    void ActivateByToggle() override;
    void StartRotator();
    void StopRotator();
    void UpdateDirection();

    float motorForce = 10.0f;
    Engine::Ref<Engine::Joint> joint;
    float rotateSpeed = -30.0f;
    float rotateTime = 0.0f;
    float rotateTimeTotal = 0.0f;
    float rotateDelay = 0.0f;
    float targetSpeed = 0.0f;
    bool moveStoped = false;

protected:
    void Attach(const ProbeResult& found) override;
    void FixedUpdate() override;
    void ChangeDirection() override;
    bool TravelStopped() const override { return moveStoped; }

private:
    void StepSpin(float dt);
    Engine::HingeJoint* hinge() const;
};

}  // namespace Vantoro::Objects
