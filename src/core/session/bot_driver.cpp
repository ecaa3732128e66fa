#include "core/session/bot_driver.h"

#include <cmath>
#include <iterator>

#include "core/session/in_game_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
namespace {
constexpr Engine::Key HELD_KEYS[] = {Engine::Key::W, Engine::Key::S, Engine::Key::A, Engine::Key::D};
// Metres forward that count as progress against an obstacle.
constexpr float PROGRESS = 0.3f;
}  // namespace

BotDriver::BotDriver(Engine::Engine& engine, BotKnobs knobs) : engine_(engine), knobs_(knobs) {}

void BotDriver::Hold(Held key, bool down) {
    if (held_[key] == down) return;
    held_[key] = down;
    engine_.input().Push({down ? Engine::InputEventType::KeyDown : Engine::InputEventType::KeyUp, HELD_KEYS[key]});
}

void BotDriver::Hold(const BotControls& controls) {
    Hold(THROTTLE, controls.throttle);
    Hold(BRAKE, controls.brake);
    Hold(LEAN_BACK, controls.leanBack);
    Hold(LEAN_FORWARD, controls.leanForward);
}

BotKnobs BotDriver::KnobsForAttempt() const {
    // Every new attempt after a crash or a restart meets the obstacles a little differently (the
    // cycles have lengths with no common factor, so the mixes do not repeat soon), so a run that
    // failed once does not fail the same way each time.
    constexpr float CLIMB_SPEEDS[] = {1.0f, 0.8f, 1.25f, 0.65f, 1.5f};
    constexpr float LIFT_PITCHES[] = {1.0f, 1.3f, 0.7f};
    const auto i = static_cast<std::size_t>(attempt_);
    BotKnobs knobs = knobs_;
    knobs.climbSpeed *= CLIMB_SPEEDS[i % std::size(CLIMB_SPEEDS)];
    knobs.liftPitch *= LIFT_PITCHES[i % std::size(LIFT_PITCHES)];
    return knobs;
}

void BotDriver::Tap(Engine::Key key) {
    ++attempt_;
    engine_.input().Push({Engine::InputEventType::KeyDown, key});
    tapped_ = key;
    tapReleasePending_ = true;
}

void BotDriver::ReleaseAll() { Hold(BotControls{}); }

void BotDriver::PollEvents() {
    if (tapReleasePending_) {
        engine_.input().Push({Engine::InputEventType::KeyUp, tapped_});
        tapReleasePending_ = false;
    }
    auto* session = InGameController::Instance();
    if (!session || !session->isReady) return;
    const auto& state = session->state();
    const float dt = engine_.time().deltaTime();
    if (state.finished || state.paused) {
        ReleaseAll();
        return;
    }
    if (state.freezed) {
        // Placed at the start or a checkpoint: the first throttle press starts the run.
        deadFor_ = 0.0f;
        stuckFor_ = 0.0f;
        furthestZ_ = -1.0e9f;
        senses_.Reset();
        Hold(THROTTLE, true);
        return;
    }
    if (state.dead) {
        ReleaseAll();
        senses_.Reset();
        deadFor_ += dt;
        if (deadFor_ >= knobs_.restartAfterCrash) {
            deadFor_ = 0.0f;
            Tap(Engine::Key::Space);
        }
        return;
    }
    deadFor_ = 0.0f;
    Ride(*session, dt);
}

bool BotDriver::BackingOff(const BikeReading& bike, float z, float dt) {
    if (backOffFor_ > 0.0f) {
        backOffFor_ -= dt;
        if (backOffFor_ <= 0.0f) ResetProgress(z);
        return backOffFor_ > 0.0f;
    }
    if (z > progressZ_ + PROGRESS) ResetProgress(z);
    noProgressFor_ += dt;
    // Stalled against an obstacle: roll back for a run-up rather than spin at its foot.
    if (noProgressFor_ < knobs_.stallTime || bike.obstacleAhead < 0.0f) return false;
    backOffFor_ = knobs_.backOffTime;
    return true;
}

void BotDriver::ResetProgress(float z) {
    progressZ_ = z;
    noProgressFor_ = 0.0f;
}

void BotDriver::Ride(InGameController& session, float dt) {
    if (!bike_.Follow(session.currentBike.get())) return;
    auto* world = Engine::PhysicsWorld::Of(engine_);
    BikeReading bike;
    if (!senses_.Read(bike_, world ? &world->queries() : nullptr, dt, bike)) return;
    const float z = bike_.frame()->transform().position().z;
    if (z > furthestZ_ + PROGRESS) {
        furthestZ_ = z;
        stuckFor_ = 0.0f;
    } else {
        stuckFor_ += dt;
    }
    fallingFor_ = bike.groundBelow ? 0.0f : fallingFor_ + dt;
    // Standing still for good, or fallen off the level: start again.
    if (stuckFor_ >= knobs_.stuckRestart || fallingFor_ >= knobs_.fallRestart) {
        fallingFor_ = 0.0f;
        stuckFor_ = 0.0f;
        furthestZ_ = -1.0e9f;
        ReleaseAll();
        senses_.Reset();
        Tap(Engine::Key::R);
        return;
    }
    BotControls c = BotPolicy::Decide(bike, KnobsForAttempt());
    if (BackingOff(bike, bike_.frame()->transform().position().z, dt)) c = BotControls{false, true, false, false};
    Hold(c);
}

}  // namespace Vantoro::Core
