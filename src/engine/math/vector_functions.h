#pragma once
// Vector helpers matching the scalar ones in math_functions.h. Angles are in degrees.
#include "engine/math/math_functions.h"
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
// Moves in a straight line, never further than maxDistanceDelta and never past the target.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
// Unsigned angle between two directions, in [0, 180]; 0 when either is (almost) zero.
float Angle(Vec3 from, Vec3 to);
// Angle from `from` to `to`, negative when the turn is clockwise looking down `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// The vector form of the critically damped spring, with the speed cap on the whole vector.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = FLOAT_INFINITY);

}  // namespace Vantoro::Engine
