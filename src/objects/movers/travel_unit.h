#pragma once
// A unit whose carriage travels between the unit and its end handle: the mover, and the mover that
// also spins what it carries. The carriage is kinematic and is moved straight along the path each
// physics step; what it carries follows through the unit's joint.
#include "objects/movers/drive_unit.h"
#include "objects/movers/travel_motion.h"

namespace Vantoro::Objects {

class LevelObjectSettingsMover;

class TravelUnit : public DriveUnit {
public:
    static void DeclareFields(Engine::FieldList<TravelUnit>& f) { f.Include(&DriveUnit::DeclareFields); }

    // A rotator riding on this unit's carriage holds what it turns itself.
    virtual void SetUseFixedJoint(bool value) {}
    Engine::Rigidbody* carriage() const;

    TravelMotion motion;
    bool autoStop = false;
    bool firstUpdate = false;

protected:
    const ProbeReach& Reach() const override { return AttachmentProbe::MOVER_REACH; }
    // The settings' run copied for this run; the path from the unit to its handle.
    void StartTravel();
    // Moves the carriage one physics step; a turn at an end goes to ChangeDirection.
    void StepTravel(float dt);
    virtual void ChangeDirection() = 0;
    // Whether the last turn ended the travel for good (auto-stop).
    virtual bool TravelStopped() const = 0;
    LevelObjectSettingsMover* settings() const;
};

}  // namespace Vantoro::Objects
