#include "core/session/bot_driver.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "bike/bike_parts.h"
#include "bike/flip_counter.h"
#include "bike/wheel.h"
#include "core/session/in_game_controller.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
namespace {
constexpr Engine::Key HELD_KEYS[] = {Engine::Key::W, Engine::Key::S, Engine::Key::A, Engine::Key::D};
// How far below the path ahead ground must be for the bot to keep its speed.
constexpr float DROP_DEPTH = 4.0f;
constexpr float RESTART_AFTER_CRASH = 1.0f;
constexpr float STUCK_RESTART = 4.0f;
// The bot looks at the level, not at its own bike and rider (their layers, see docs/bike_rider.md).
constexpr Engine::LayerMask GROUND_LAYERS = Engine::ALL_LAYERS & ~((1u << 8) | (1u << 9) | (1u << 10));

// Height of the ground below a point, or nothing within `depth`.
bool GroundBelow(Engine::PhysicsQueries& queries, Engine::Vec3 from, float depth, float& height) {
    Engine::RaycastHit hit;
    if (!queries.Raycast(from, {0.0f, -1.0f, 0.0f}, hit, depth, GROUND_LAYERS,
                         Engine::QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    return true;
}
}  // namespace

BotDriver::BotDriver(Engine::Engine& engine, BotKnobs knobs) : engine_(engine), knobs_(knobs) {}

BotDriver::Controls BotDriver::Decide(const BikeReading& bike, const BotKnobs& knobs) {
    Controls c;
    const float cruise = knobs.targetSpeed * (1.0f + 0.5f * knobs.aggression);
    const float careful = knobs.targetSpeed * (0.5f + 0.3f * knobs.aggression);
    const float limit = bike.dropAhead ? careful : cruise;
    c.throttle = bike.speed < limit;
    c.brake = bike.grounded && bike.speed > limit * 1.4f;
    // Keep the frame parallel to the ground under it, or level for the landing; the rate term
    // damps the lean so the bike does not rock from one side to the other.
    const float wanted = bike.grounded ? bike.groundSlope : std::clamp(bike.groundSlope, -20.0f, 20.0f);
    const float error = (bike.pitch - wanted) + 0.25f * bike.pitchRate;
    const float deadBand = bike.grounded ? 10.0f : 6.0f;
    c.leanForward = error > deadBand;
    c.leanBack = error < -deadBand;
    // Nose high on the ground: ease off rather than loop out.
    if (bike.grounded && bike.pitch - wanted > 35.0f) c.throttle = false;
    return c;
}

bool BotDriver::Read(InGameController& session, BikeReading& out) {
    auto* bike = session.currentBike.get();
    auto* parts = bike ? bike->GetComponent<Gameplay::Bike::BikeParts>() : nullptr;
    auto* frame = parts ? parts->frame.get() : nullptr;
    auto* body = parts ? parts->rigidBody.get() : nullptr;
    if (!frame || !body) return false;
    const float dt = engine_.time().deltaTime() > 0.0f ? engine_.time().deltaTime() : 1.0f / 30.0f;
    out.speed = body->velocity().z;
    out.pitch = Gameplay::Bike::FlipCounter::Pitch(frame->transform().rotation());
    out.pitchRate = havePitch_ ? Gameplay::Bike::FlipCounter::WrapDelta(out.pitch - lastPitch_) / dt : 0.0f;
    lastPitch_ = out.pitch;
    havePitch_ = true;
    for (const char* wheel : {"WheelFront", "WheelBackPhysical"})
        if (auto* t = bike->transform().Find(wheel))
            if (auto* w = t->sceneObject().GetComponent<Gameplay::Bike::Wheel>(); w && w->onTheGround) out.grounded = true;
    auto* world = Engine::PhysicsWorld::Of(engine_);
    if (!world) return true;
    const Engine::Vec3 at = frame->transform().position();
    const float ahead = 2.0f + std::max(0.0f, out.speed) * 0.5f;
    float here = 0.0f, there = 0.0f;
    const bool groundHere = GroundBelow(world->queries(), at + Engine::Vec3(0, 1.0f, 0), 6.0f, here);
    const bool groundThere = GroundBelow(world->queries(), at + Engine::Vec3(0, 1.0f, ahead), 1.0f + DROP_DEPTH, there);
    out.dropAhead = !groundThere;
    if (groundHere && groundThere) out.groundSlope = glm::degrees(std::atan2(there - here, ahead));
    return true;
}

void BotDriver::Hold(Held key, bool down) {
    if (held_[key] == down) return;
    held_[key] = down;
    engine_.input().Push({down ? Engine::InputEventType::KeyDown : Engine::InputEventType::KeyUp, HELD_KEYS[key]});
}

void BotDriver::Tap(Engine::Key key) {
    engine_.input().Push({Engine::InputEventType::KeyDown, key});
    tapped_ = key;
    tapReleasePending_ = true;
}

void BotDriver::ReleaseAll() {
    for (int k = 0; k < HELD_COUNT; ++k) Hold(static_cast<Held>(k), false);
}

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
    if (state.dead) {
        ReleaseAll();
        deadFor_ += dt;
        if (deadFor_ >= RESTART_AFTER_CRASH) {
            deadFor_ = 0.0f;
            Tap(Engine::Key::Space);
        }
        return;
    }
    deadFor_ = 0.0f;
    BikeReading bike;
    if (!Read(*session, bike)) return;
    if (state.freezed) {
        // The first throttle press starts the run.
        Hold(THROTTLE, true);
        return;
    }
    stuckFor_ = bike.grounded && std::abs(bike.speed) < 0.3f ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ >= STUCK_RESTART) {
        stuckFor_ = 0.0f;
        ReleaseAll();
        Tap(Engine::Key::R);
        return;
    }
    const Controls c = Decide(bike, knobs_);
    Hold(THROTTLE, c.throttle);
    Hold(BRAKE, c.brake);
    Hold(LEAN_BACK, c.leanBack);
    Hold(LEAN_FORWARD, c.leanForward);
}

}  // namespace Vantoro::Core
