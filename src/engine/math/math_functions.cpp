/*
 * Small numeric helpers for clamping, interpolation, wrapping, angles and spring smoothing. They
 * keep no state; SmoothDamp has its caller hold the velocity between steps. The angle functions
 * build on Repeat.
 */
#include "engine/math/math_functions.h"

#include <algorithm>
#include <cmath>

namespace Vantoro::Engine {

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    // The zero test matters for a negative maxDelta, which would otherwise push a value already at
    // the target away from it.
    if (difference == 0.0f || std::fabs(difference) <= maxDelta) return target;
    return current + (difference > 0.0f ? maxDelta : -maxDelta);
}

// floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
// rounding error.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// With length 3 and t = 4, Repeat gives 4 and the result is 3 - |4 - 3| = 2, on the way back down.
float PingPong(float t, float length) { return length - std::fabs(Repeat(t, length * 2.0f) - length); }

float DeltaAngle(float current, float target) {
    // From 10 to 350 this gives 340, which becomes -20, the shorter way round.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta keeps the short way: from 350 to 10 with a step of 15 the result
    // is 365, so it is not wrapped.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

bool AlmostEqual(float a, float b) { return std::fabs(a - b) < std::numeric_limits<float>::denorm_min(); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    const auto [clampedTime, omega, decay] = MathDetail::SpringStepFor(smoothTime, deltaTime);
    smoothTime = clampedTime;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachableTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = reachableTarget + (change + temp) * decay;
    // Never step past the real target.
    if ((target - current > 0.0f) == (next > target)) {
        // Both sides of the test agree when the step has passed the target; from 0 towards 10, a
        // `next` of 10.2 becomes 10. Clearing the velocity stops the spring from carrying on
        // beyond it.
        next = target;
        velocity = 0.0f;
    }
    return next;
}

namespace MathDetail {
SpringStep SpringStepFor(float smoothTime, float deltaTime) {
    const float time = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    // Cheap, accurate approximation of exp(-x) for the spring's decay.
    return {time, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace MathDetail

}  // namespace Vantoro::Engine
