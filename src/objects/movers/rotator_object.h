#pragma once
// Swings what lies under it between its start angle and the angle of its end handle, back and
// forth, or once with auto-stop, for a limited time or without limit.
#include "objects/movers/turn_unit.h"

namespace Vantoro::Objects {

class RotatorObject : public TurnUnit {
public:
    std::string_view TypeName() const override { return "RotatorObject"; }
    static void DeclareFields(Engine::FieldList<RotatorObject>& f) { f.Include(&TurnUnit::DeclareFields); }

    void UpdateDirection();
    void ChangeDirection();
    // The current angle of the swing about the depth axis, degrees (the unit's own at the start).
    float CurrentRotation() const;

    int direction = 1;
    bool autoStop = false;
    float startRotation = 0.0f;
    float endRotation = 0.0f;
    float targetRotation = 0.0f;
    float initialAngle = 0.0f;

protected:
    void Attach(const ProbeResult& found) override;
    void FixedUpdate() override;
    void StartRotator() override;

private:
    float lastRotation_ = 0.0f;
    Engine::Quat restRelative_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Vantoro::Objects
