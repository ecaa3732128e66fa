#pragma once
// Scalar helpers with the game's conventions: angles in degrees, interpolation parameters clamped
// unless the name says Unclamped.
#include <limits>

namespace Vantoro::Engine {

inline constexpr float DEG_TO_RAD = 0.017453292519943295f;
inline constexpr float RAD_TO_DEG = 57.29577951308232f;
inline constexpr float FLOAT_INFINITY = std::numeric_limits<float>::infinity();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Steps towards `target` by at most maxDelta and never past it; a negative maxDelta moves away,
// as the vector form does.
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Wraps t into [0, length).
float Repeat(float t, float length);
// Bounces t between 0 and length.
float PingPong(float t, float length);
// Equal within a relative tolerance of one part in a million (and a tiny absolute one near zero).
bool Approximately(float a, float b);
// True when |a - b| is below the smallest positive float, which for finite values means exactly
// equal. Used where stored values are compared as they were written.
bool AlmostEqual(float a, float b);

// Critically damped spring towards `target`: reaches it in about `smoothTime` seconds without
// overshooting. `velocity` carries state between calls; `maxSpeed` caps the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = FLOAT_INFINITY);

namespace MathDetail {
// What both forms of SmoothDamp compute first for one step: the smoothing time (at least 0.1 ms),
// the spring's angular frequency and its decay over the step (a cubic approximation of e^-x).
struct SpringStep {
    float smoothTime;
    float omega;
    float decay;
};
SpringStep SpringStepFor(float smoothTime, float deltaTime);
}  // namespace MathDetail

}  // namespace Vantoro::Engine
