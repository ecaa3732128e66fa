#pragma once
// Rotations with the game's conventions (see docs/engine_math.md): y up, z forward, x right in a
// left-handed world; Euler angles (x, y, z) in degrees apply z first, then x, then y
// (q = qy * qx * qz). Positive angles turn y towards z about x, z towards x about y and x towards y
// about z.
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

Quat AngleAxis(float degrees, Vec3 axis);
Quat QuatFromEuler(Vec3 degrees);
// Each angle in [0, 360). Near x = +-90 (gimbal lock) z is reported as 0 and y carries the turn.
Vec3 EulerFromQuat(Quat rotation);
// The rotation that points local +z along `forward` with local +y as close to `up` as possible.
// A zero `forward` gives the identity; `forward` parallel to `up` picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = VEC3_UP);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
// Turns `from` towards `to` by at most maxDegreesDelta.
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
// The angle between two rotations, in [0, 180].
float Angle(Quat a, Quat b);

}  // namespace Vantoro::Engine
