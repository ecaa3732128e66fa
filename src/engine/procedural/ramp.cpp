/*
 * Builds ramps by laying out a side profile and pushing it along x. Wedge and Kicker clamp their
 * inputs, centre the outline on z and hand it to ExtrudeProfile, which runs a Sweep over a
 * two-point path.
 */
#include "engine/procedural/ramp.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/procedural/polygon_2d.h"
#include "engine/procedural/sweep.h"

namespace Vantoro::Engine::Procedural {

std::shared_ptr<Mesh> ExtrudeProfile(const std::vector<Vec2>& profile, float depth, float bevel) {
    SweepDef sweep;
    sweep.section = profile;
    const float half = std::max(depth, 1e-4f) * 0.5f;
    sweep.path = {{{-half, 0.0f, 0.0f}, VEC3_FORWARD, VEC3_UP}, {{half, 0.0f, 0.0f}, VEC3_FORWARD, VEC3_UP}};
    // At most 0.9 of the half depth, so the two bevelled ends never meet in the middle; a negative
    // bevel becomes 0.
    sweep.endBevel = std::clamp(bevel, 0.0f, half * 0.9f);
    return Sweep(sweep);
}

std::shared_ptr<Mesh> Wedge(const WedgeDef& def) {
    const float l = std::max(def.length, 1e-3f), h = std::max(def.height, 1e-3f);
    const std::vector<Vec2> profile = {{-l * 0.5f, 0.0f}, {l * 0.5f, 0.0f}, {l * 0.5f, h}};
    // The inset cap must stay inside the triangle: keep the bevel well under its inscribed radius.
    const float inradius = l * h / (l + h + std::sqrt(l * l + h * h));
    // A 2 by 1 wedge has an inradius of 2 / (3 + 2.236) = 0.382, so its bevel is at most 0.191.
    return ExtrudeProfile(profile, def.depth, std::min(def.bevel, inradius * 0.5f));
}

std::shared_ptr<Mesh> Kicker(const KickerDef& def) {
    const float radius = std::max(def.radius, 1e-3f);
    const float sweep = glm::radians(std::clamp(def.sweepDegrees, 1.0f, 90.0f));
    const int segments = std::clamp(def.segments, 1, 64);
    const float deck = std::max(def.thickness, 0.0f);
    const float lipZ = radius * std::sin(sweep), lipY = radius * (1.0f - std::cos(sweep));
    // For radius 2, 60 degrees and thickness 0.2, lipZ is 1.732 and shift 0.966: the profile spans
    // z from -0.966 to 0.966.
    const float shift = (lipZ + deck) * 0.5f;
    std::vector<Vec2> profile;
    for (int k = 0; k <= segments; ++k) {
        const float a = sweep * static_cast<float>(k) / static_cast<float>(segments);
        profile.emplace_back(radius * std::sin(a) - shift, radius * (1.0f - std::cos(a)));
    }
    // Without a deck this point would repeat the last one on the curve.
    if (deck > 0.0f) profile.emplace_back(lipZ + deck - shift, lipY);
    profile.emplace_back(lipZ + deck - shift, 0.0f);
    return ExtrudeProfile(profile, def.width);
}

}  // namespace Vantoro::Engine::Procedural
