#pragma once
// The line a platform follows, in the platform's local space: trail points in the y-z plane, each
// with the section's rotation about x in degrees (0: thickness along +y).
#include <vector>

#include "engine/math/math_types.h"
#include "engine/procedural/sweep.h"

namespace Vantoro::Objects {

struct PlatformTrail {
    std::vector<Engine::Vec3> points;
    std::vector<float> rotX;  // degrees; missing entries read as 0

    float RotationAt(std::size_t i) const { return i < rotX.size() ? rotX[i] : 0.0f; }
    // 1 / cos of how far the section at point i leans from square to the trail (towards the next
    // point, or from the previous at the last): stretching by it makes neighbouring rings meet
    // in a mitre.
    float MiterFactor(std::size_t i) const;
    // The section's thickness direction at point i, (0, cos rot, sin rot), stretched by the mitre
    // factor when `mitred`.
    Engine::Vec3 Up(std::size_t i, bool mitred) const;
    std::vector<Engine::Procedural::SweepFrame> Frames(bool mitred) const;
    // The first and last points coincide: a closed ring.
    bool Closes() const;
};

// An arc of `radius` and `angle` degrees about the platform's origin, from +z towards +y, cut into
// segments about `partWidth` long; the points run from the far end back to angle 0. Top points lie
// on the riding surface, `halfYSize` above the trail at each mitred ring.
struct ArcTrail {
    PlatformTrail trail;
    std::vector<Engine::Vec3> topPoints;
    int segments = 0;  // 0: too short for one segment; nothing is to be built

    static ArcTrail Make(float angle, float radius, float partWidth, float halfYSize);
};

}  // namespace Vantoro::Objects
