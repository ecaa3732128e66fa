/*
 * Feeds the mover's settings and end handle into a TravelMotion, then applies each step it returns
 * to the carriage body. The motion only computes; the subclass learns of a turn through
 * ChangeDirection and says through TravelStopped whether it was the last.
 */
#include "objects/movers/travel_unit.h"

#include "engine/physics/rigidbody.h"
#include "objects/level_object_settings_mover.h"

namespace Vantoro::Objects {

Engine::Rigidbody* TravelUnit::carriage() const { return rb.get(); }

LevelObjectSettingsMover* TravelUnit::settings() const { return GetComponent<LevelObjectSettingsMover>(); }

void TravelUnit::StartTravel() {
    LevelObjectSettingsMover* s = settings();
    if (!s) return;
    active = s->autoStart;
    autoStop = s->autoStop;
    const Engine::Transform* handle = s->GetDrager();
    const Engine::Vec3 start = transform().position();
    // Without a handle both ends are the start point, so the path has no direction and the
    // carriage stays.
    motion.Start({s->delay, s->speed, s->accellTime}, start, handle ? handle->position() : start);
    firstUpdate = true;
}

void TravelUnit::StepTravel(float dt) {
    Engine::Rigidbody* body = rb.get();
    if (!body) return;
    const TravelMotion::Step step = motion.Advance(dt, body->transform().position());
    if (step.turned) ChangeDirection();
    // TravelStopped is asked after ChangeDirection, so it can take this turn into account. The
    // motion's direction is already flipped here: a negative value means the end point was
    // reached.
    if (step.turned && TravelStopped()) {
        // Stopped for good: parked on the end it reached rather than a step short of it.
        body->MovePosition(motion.direction < 0 ? motion.endPosition : motion.startPosition);
        return;
    }
    body->MovePosition(body->transform().position() + step.displacement);
}

}  // namespace Vantoro::Objects
