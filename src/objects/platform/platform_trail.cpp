/*
 * Turns trail points and rotations into sweep frames, and builds arcs as such trails. Up supplies
 * each frame's thickness direction, lengthened by MiterFactor when asked; ArcTrail uses the same
 * factor to place its top points.
 */
#include "objects/platform/platform_trail.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Vantoro::Objects {

using Engine::Vec3;

namespace {

// The factor grows without bound as a section turns edge-on to its trail; past this a ring
// would shoot off to infinity rather than mitre.
constexpr float MIN_MITER_COSINE = 0.1f;

// Result lies in [-180, 180): 270 becomes -90. fmod keeps the sign of its input, hence the
// correction for negatives.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

// The angle phi runs from +y towards +z, like rotX, so a square section sits 90 degrees off it. At
// the last point the neighbour lies behind, which flips the sign of that offset. The cosine floor
// limits the factor to 10.
float PlatformTrail::MiterFactor(std::size_t i) const {
    if (points.size() < 2) return 1.0f;
    const bool last = i + 1 == points.size();
    const Vec3 other = last ? points[i - 1] : points[i + 1];
    const float phi = glm::degrees(std::atan2(other.z - points[i].z, other.y - points[i].y));
    const float delta = WrapDegrees(RotationAt(i) - (last ? phi + 90.0f : phi - 90.0f));
    return 1.0f / std::max(std::cos(glm::radians(delta)), MIN_MITER_COSINE);
}

Vec3 PlatformTrail::Up(std::size_t i, bool mitred) const {
    const float rot = glm::radians(RotationAt(i));
    return Vec3(0.0f, std::cos(rot), std::sin(rot)) * (mitred ? MiterFactor(i) : 1.0f);
}

std::vector<Engine::Procedural::SweepFrame> PlatformTrail::Frames(bool mitred) const {
    std::vector<Engine::Procedural::SweepFrame> frames;
    for (std::size_t i = 0; i < points.size(); ++i) frames.push_back({points[i], Engine::VEC3_RIGHT, Up(i, mitred)});
    return frames;
}

bool PlatformTrail::Closes() const {
    return points.size() > 2 && glm::distance(points.front(), points.back()) < 1e-4f;
}

ArcTrail ArcTrail::Make(float angle, float radius, float partWidth, float halfYSize) {
    ArcTrail arc;
    if (partWidth <= 0.0f || radius <= 0.0f || angle <= 0.0f) return arc;
    // The float value of two pi that placed arcs were sized with, so segment counts match.
    arc.segments = static_cast<int>(std::floor(radius * 6.2831855f * angle / 360.0f / partWidth));
    const int n = arc.segments;
    if (n <= 0) return arc;
    // Radius 1, angle 90 and partWidth 0.6 give floor(2.618) = 2 segments of 45 degrees.
    const float step = angle / static_cast<float>(n);
    arc.trail.points.resize(n + 1);
    arc.trail.rotX.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = glm::radians(step * static_cast<float>(i));
        // Filled backwards: with the far end first, the outward rotation below agrees with what
        // MiterFactor expects of the direction of travel. The other order would put them 180
        // degrees apart.
        arc.trail.points[n - i] = Vec3(0.0f, std::sin(a) * radius, std::cos(a) * radius);
        arc.trail.rotX[n - i] = 90.0f - step * static_cast<float>(i);
    }
    // A separate pass, because MiterFactor reads neighbouring points. In the two-segment example
    // each ring leans 22.5 degrees, a factor of about 1.08.
    for (std::size_t i = 0; i < arc.trail.points.size(); ++i) {
        const float towards = glm::radians(90.0f - arc.trail.rotX[i]);
        const float reach = radius + halfYSize * arc.trail.MiterFactor(i);
        arc.topPoints.emplace_back(0.0f, std::sin(towards) * reach, std::cos(towards) * reach);
    }
    return arc;
}

}  // namespace Vantoro::Objects
