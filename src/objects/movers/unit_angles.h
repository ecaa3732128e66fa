#pragma once
// Angles about the depth axis as the turning units and their arms use them: degrees, positive
// turning +y towards +z, zero pointing along +z (the track).
#include "engine/math/math_types.h"

namespace Vantoro::Objects {

class UnitAngles {
public:
    // The turn about x of a rotation, read from where it sends +z; no gimbal fold at ±90°.
    static float XRotation(Engine::Quat rotation);
    // The turn about x that points +z from `from` at `to` (in the y–z plane).
    static float Towards(Engine::Vec3 from, Engine::Vec3 to);
    // The turn about x that points +y along the direction (y, z) of a handle, as the arms and rails
    // are drawn upright and turned onto their handle.
    static float UprightTowards(float y, float z);
};

}  // namespace Vantoro::Objects
