/*
 * Makes round solids by turning a side profile about an axis: LatheSurface places one frame per
 * side at the origin and leaves the skinning to SweepSurface. Disc and SpokedWheel only work out
 * profiles and pass them on. The wheel is assembled from separate closed surfaces, namely tyre,
 * hub and spokes, which overlap inside one builder and are not merged.
 */
#include "engine/procedural/lathe.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/procedural/polygon_2d.h"
#include "engine/procedural/sweep.h"
#include "engine/procedural/tube.h"

namespace Vantoro::Engine::Procedural {
namespace {

Vec3 AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return VEC3_RIGHT;
        case Axis::Z: return VEC3_FORWARD;
        default: return VEC3_UP;
    }
}

// A unit direction square to the axis, turned `angle` about it.
Vec3 Radial(Axis axis, float angle) {
    // Angle 0 points along +y for X, +x for Z and +z for Y.
    const float c = std::cos(angle), s = std::sin(angle);
    switch (axis) {
        case Axis::X: return {0.0f, c, s};
        case Axis::Z: return {c, s, 0.0f};
        default: return {s, 0.0f, c};
    }
}

}  // namespace

FlatMeshBuilder LatheSurface(const LatheDef& def) {
    SweepDef sweep;
    // The section wants (along the axis, distance from it), so the profile's two values change
    // places. Negative distances are pulled onto the axis.
    for (Vec2 p : def.profile) sweep.section.emplace_back(p.y, std::max(p.x, 0.0f));
    sweep.closedLoop = true;
    const int sides = std::clamp(def.sides, 3, 256);
    for (int i = 0; i < sides; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        sweep.path.push_back({VEC3_ZERO, AxisVector(def.axis), Radial(def.axis, angle)});
    }
    return SweepSurface(sweep);
}

std::shared_ptr<Mesh> Lathe(const LatheDef& def) { return LatheSurface(def).Build(); }

std::shared_ptr<Mesh> Disc(const DiscDef& def) {
    const float radius = std::max(def.radius, 1e-3f), half = std::max(def.width, 1e-4f) * 0.5f;
    const float hole = std::clamp(def.holeRadius, 0.0f, radius * 0.95f);
    // The groove takes at most 90% of the material between hole and edge, so its bottom never
    // reaches the hole.
    const float groove = std::clamp(def.grooveDepth, 0.0f, (radius - hole) * 0.9f);
    LatheDef lathe{{{hole, -half}, {radius, -half}}, def.sides, Axis::X};
    // The extra point sits between the two edge points, at mid-width: radius 0.3 and depth 0.1 put
    // the bottom of the V at 0.2.
    if (groove > 0.0f) lathe.profile.emplace_back(radius - groove, 0.0f);
    lathe.profile.insert(lathe.profile.end(), {{radius, half}, {hole, half}});
    return Lathe(lathe);
}

std::shared_ptr<Mesh> SpokedWheel(const WheelDef& def) {
    const float radius = std::max(def.radius, 1e-3f);
    const float tyre = std::clamp(def.tyreRadius, 1e-4f, radius * 0.5f);
    LatheDef ring{{}, def.segments, Axis::X};
    // The tyre's circle is centred one tyre radius inside `radius`: 0.35 and 0.06 give a centre at
    // 0.29 and a ring from about 0.23 to 0.35.
    for (Vec2 p : CirclePolygon(tyre, std::clamp(def.tyreSides, 3, 64))) ring.profile.emplace_back(radius - tyre + p.x, p.y);
    FlatMeshBuilder out = LatheSurface(ring);
    const int spokes = std::clamp(def.spokeCount, 0, 128);
    if (spokes == 0) return out.Build();
    // The hub may grow only to the tyre's inner edge, 0.23 with the default sizes.
    const float hubRadius = std::max(1e-3f, std::min(def.hubRadius, radius - 2.0f * tyre));
    const float hubHalf = std::max(def.hubWidth, 1e-3f) * 0.5f;
    out.Append(LatheSurface({{{0.0f, -hubHalf}, {hubRadius, -hubHalf}, {hubRadius, hubHalf}, {0.0f, hubHalf}}, 12, Axis::X}));
    // Spokes run from alternate hub flanges to the middle of the rim, laced like a real wheel, and
    // end inside the hub and the tyre.
    const float rimReach = radius - tyre * 1.5f, hubReach = hubRadius * 0.8f;
    // With the default sizes a spoke runs from 0.024, within the hub's 0.03, to 0.26, between the
    // tyre's inner edge and its centre line. Even spokes start at x = 0.028, odd ones at -0.028.
    for (int s = 0; s < spokes; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(spokes);
        const Vec3 dir = Radial(Axis::X, angle);
        const float flange = (s % 2 == 0 ? 1.0f : -1.0f) * hubHalf * 0.7f;
        TubeDef spoke{{dir * hubReach + VEC3_RIGHT * flange, dir * rimReach}, def.spokeRadius, 4};
        out.Append(TubeSurface(spoke));
    }
    return out.Build();
}

}  // namespace Vantoro::Engine::Procedural
