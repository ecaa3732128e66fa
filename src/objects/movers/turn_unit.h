#pragma once
// A unit that turns what lies under it on a motorised hinge about the depth axis: the swinging
// rotator and the full rotator. Placed over a mover's carriage it rides on it: the hinge then
// hangs on the carriage and the mover lets go of its own weld.
#include "objects/movers/drive_unit.h"

namespace Vantoro::Engine {
class HingeJoint;
}

namespace Vantoro::Objects {

class TurnUnit : public DriveUnit {
public:
    static void DeclareFields(Engine::FieldList<TurnUnit>& f);

    void Reset() override;
    void ActivateByToggle() override;
    virtual void StartRotator();
    void StopRotator();

    float motorForce = 10.0f;
    float time = 0.0f;
    float totalTime = 0.0f;
    float speed = 0.0f;
    float targetSpeed = 0.0f;
    bool firstUpdate = false;
    bool isAttachedToMover = false;
    Engine::Ref<Engine::Rigidbody> baseBody;
    Engine::Ref<Engine::Joint> joint;

protected:
    const ProbeReach& Reach() const override { return AttachmentProbe::ROTATOR_REACH; }
    // Hangs the hinge on the mover's carriage or on the unit's own body; false without a target.
    bool AttachHinge(const ProbeResult& found);
    // Counts running time; true once the time limit is reached (the unit has then stopped).
    bool TimeUp(float dt);
    void FollowCarriage();
    Engine::HingeJoint* hinge() const;
};

}  // namespace Vantoro::Objects
