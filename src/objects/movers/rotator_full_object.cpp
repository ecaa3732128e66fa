/*
 * Turns the carried body in one direction: Attach hinges it and loads speed and time, and the
 * fixed steps then wake the body, check the time and follow the carriage.
 */
#include "objects/movers/rotator_full_object.h"

#include "engine/scene/engine.h"
#include "objects/level_object_settings_rotator_full.h"

namespace Vantoro::Objects {

void RotatorFullObject::Attach(const ProbeResult& found) {
    if (!AttachHinge(found)) return;
    ShowEditObjects(false);
    auto* s = GetComponent<LevelObjectSettingsRotatorFull>();
    // Without settings the unit starts active, but with a speed of zero.
    active = s ? s->autoStart : true;
    speed = s ? s->speed : 0.0f;
    targetSpeed = speed;
    time = 0.0f;
    firstUpdate = true;
    totalTime = s ? s->time : 0.0f;
    if (active) StartRotator();
    else StopRotator();
}

void RotatorFullObject::FixedUpdate() {
    if (freezed || !active) return;
    KeepCarriedAwake();
    firstUpdate = false;
    if (TimeUp(engine().time().fixedDeltaTime())) return;
    FollowCarriage();
}

}  // namespace Vantoro::Objects
