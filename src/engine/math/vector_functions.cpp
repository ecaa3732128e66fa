/*
 * Stateless vector helpers; the one value carried between calls is the velocity that SmoothDamp's
 * caller keeps and passes back in. Lerp clamps t and hands over to LerpUnclamped, and SignedAngle
 * adds a sign to what Angle measures.
 */
#include "engine/math/vector_functions.h"

#include <algorithm>
#include <cmath>

namespace Vantoro::Engine {

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test keeps the division below from making NaN. A negative delta gets past the
    // second test and moves away from the target.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Angle(Vec3 from, Vec3 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can put the cosine of parallel vectors just above 1, where acos returns NaN.
    return std::acos(Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * RAD_TO_DEG;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    const auto [clampedTime, omega, decay] = MathDetail::SpringStepFor(smoothTime, deltaTime);
    smoothTime = clampedTime;
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeLength = glm::length(change);
    // The cap shortens the gap rather than the velocity: with maxSpeed 10 and smoothTime 0.5, a
    // gap of 20 is treated as 5.
    if (changeLength > maxChange) change *= maxChange / changeLength;
    const Vec3 reachableTarget = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 next = reachableTarget + (change + temp) * decay;
    // Never step past the real target.
    if (glm::dot(target - current, next - target) > 0.0f) {
        next = target;
        // Dropping the speed lets the next call start from rest at the target.
        velocity = VEC3_ZERO;
    }
    return next;
}

}  // namespace Vantoro::Engine
