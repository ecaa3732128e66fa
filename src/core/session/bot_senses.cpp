#include "core/session/bot_senses.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include <glm/trigonometric.hpp>

#include "bike/bike_parts.h"
#include "bike/flip_counter.h"
#include "bike/wheel.h"
#include "core/session/ridden_bike.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
namespace {
// The bot looks at the level, not at its own bike and rider (their layers, see docs/bike_rider.md).
constexpr Engine::LayerMask GROUND_LAYERS = Engine::ALL_LAYERS & ~((1u << 8) | (1u << 9) | (1u << 10));
// The rays start this far above the front wheel and reach this far down.
constexpr float RAY_RISE = 2.5f;
constexpr float RAY_REACH = 8.0f;
constexpr float SAMPLE_STEP = 0.25f;
// An obstacle or a drop is a change of height within this run of ground, so a long ramp is not one.
constexpr float EDGE_RUN = 0.5f;
constexpr float MAX_LOOK_AHEAD = 12.0f;
// A hole whose far side comes back to the height of its near side within this run is a gap to be
// ridden over at speed, not a drop to slow down for.
constexpr float GAP_RUN = 3.0f;
// How far past where an obstacle begins its height is measured.
constexpr float OBSTACLE_RUN = 2.0f;

std::optional<float> GroundHeight(const Engine::PhysicsQueries& queries, Engine::Vec3 above) {
    Engine::RaycastHit hit;
    if (!queries.Raycast(above, {0.0f, -1.0f, 0.0f}, hit, RAY_REACH, GROUND_LAYERS,
                         Engine::QueryTriggerInteraction::Ignore))
        return std::nullopt;
    return hit.point.y;
}

float HighestFrom(const std::optional<float>* heights, int from, int to) {
    float highest = *heights[from];
    for (int i = from + 1; i <= to; ++i)
        if (heights[i]) highest = std::max(highest, *heights[i]);
    return highest;
}

bool GroundReturns(const std::optional<float>* heights, int from, int to, float height) {
    for (int i = from; i <= to; ++i)
        if (heights[i] && *heights[i] > height - 0.2f) return true;
    return false;
}
}  // namespace

bool BotSenses::Read(const RiddenBike& bike, const Engine::PhysicsQueries* queries, float dt, BikeReading& out) {
    auto* frame = bike.frame();
    auto* body = bike.parts() ? bike.parts()->rigidBody.get() : nullptr;
    if (!frame || !body) return false;
    out.speed = body->velocity().z;
    out.pitch = Gameplay::Bike::FlipCounter::Pitch(frame->transform().rotation());
    out.pitchRate = havePitch_ && dt > 0.0f ? Gameplay::Bike::FlipCounter::WrapDelta(out.pitch - lastPitch_) / dt : 0.0f;
    lastPitch_ = out.pitch;
    havePitch_ = true;
    auto* front = bike.frontWheel();
    auto* rear = bike.rearWheel();
    out.frontGrounded = front && front->onTheGround;
    out.rearGrounded = rear && rear->onTheGround;
    if (auto* collider = front ? dynamic_cast<Engine::SphereCollider*>(front->coll.get()) : nullptr)
        out.wheelRadius = collider->radius();
    if (queries && front) ReadGround(*queries, front->transform().position(), out);
    if (queries && front && rear) ReadRise(*queries, front->transform().position(), rear->transform().position(), out);
    return true;
}

void BotSenses::ReadGround(const Engine::PhysicsQueries& queries, Engine::Vec3 frontWheel, BikeReading& out) const {
    const Engine::Vec3 top = frontWheel + Engine::Vec3(0.0f, RAY_RISE, 0.0f);
    const auto here = GroundHeight(queries, top);
    out.groundBelow = here.has_value();
    if (!here) return;  // in the air over nothing: nothing to read ahead either
    if (const auto next = GroundHeight(queries, top + Engine::Vec3(0.0f, 0.0f, 1.0f)))
        out.groundSlope = glm::degrees(std::atan2(*next - *here, 1.0f));
    const float lookAhead = std::min(MAX_LOOK_AHEAD, 1.5f + std::max(0.0f, out.speed) * 1.5f);
    const int samples = static_cast<int>(lookAhead / SAMPLE_STEP);
    std::optional<float> heights[static_cast<int>(MAX_LOOK_AHEAD / SAMPLE_STEP) + 1];
    heights[0] = here;
    for (int i = 1; i <= samples; ++i)
        heights[i] = GroundHeight(queries, top + Engine::Vec3(0.0f, 0.0f, static_cast<float>(i) * SAMPLE_STEP));
    const int edgeSteps = static_cast<int>(EDGE_RUN / SAMPLE_STEP);
    const int gapSteps = static_cast<int>(GAP_RUN / SAMPLE_STEP);
    const int obstacleSteps = static_cast<int>(OBSTACLE_RUN / SAMPLE_STEP);
    for (int i = 1; i <= samples; ++i) {
        const float d = static_cast<float>(i) * SAMPLE_STEP;
        const auto& before = heights[std::max(0, i - edgeSteps)];
        if (out.obstacleAhead < 0.0f && before && heights[i] && *heights[i] - *before > knobs_.stepHeight) {
            out.obstacleAhead = d;
            out.obstacleHeight = HighestFrom(heights, i, std::min(samples, i + obstacleSteps)) - *before;
        }
        const bool lower = !heights[i] || (before && *before - *heights[i] > knobs_.dropDepth);
        if (!lower || !before) continue;
        const bool returns = GroundReturns(heights, i, std::min(samples, i + gapSteps), *before);
        float& first = returns ? out.gapAhead : out.dropAhead;
        if (first < 0.0f) first = d;
    }
}

void BotSenses::ReadRise(const Engine::PhysicsQueries& queries, Engine::Vec3 frontWheel, Engine::Vec3 rearWheel,
                         BikeReading& out) {
    const Engine::Vec3 up(0.0f, RAY_RISE, 0.0f);
    const auto front = GroundHeight(queries, frontWheel + up);
    const auto rear = GroundHeight(queries, rearWheel + up);
    out.frontRaised = front && rear ? *front - *rear : 0.0f;
}

}  // namespace Vantoro::Core
