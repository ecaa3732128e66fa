/*
 * Traces the outline of a pine or a hill as (radius, height) points and has Lathe turn it about y.
 * Both outlines start and end on the axis, which closes the solid at bottom and top. Sizes are
 * clamped first, so the trunk stays narrower than the lowest tier and the plateau narrower than
 * the hill's foot.
 */
#include "engine/procedural/scenery.h"

#include <algorithm>

#include "engine/procedural/lathe.h"

namespace Vantoro::Engine::Procedural {

std::shared_ptr<Mesh> Pine(const PineDef& def) {
    const float height = std::max(def.height, 1e-2f), radius = std::max(def.radius, 1e-2f);
    const float trunkRadius = std::clamp(def.trunkRadius, 1e-3f, radius * 0.5f);
    const float trunkHeight = std::clamp(def.trunkHeight, 0.0f, height * 0.8f);
    const int tiers = std::clamp(def.tiers, 1, 12);
    LatheDef lathe{{{0.0f, 0.0f}, {trunkRadius, 0.0f}, {trunkRadius, trunkHeight}}, def.sides, Axis::Y};
    // Each tier is a cone whose foot overlaps the one below, narrowing towards the top.
    const float tierHeight = (height - trunkHeight) / static_cast<float>(tiers);
    for (int t = 0; t < tiers; ++t) {
        const float foot = trunkHeight + tierHeight * static_cast<float>(t);
        // With radius 1 and three tiers the feet have radii 1, 0.8 and 0.6.
        const float tierRadius = radius * (1.0f - 0.6f * static_cast<float>(t) / static_cast<float>(tiers));
        lathe.profile.emplace_back(tierRadius, foot);
        // Ends level with the next foot and no thinner than the trunk; the last tier runs to the
        // tip instead.
        if (t + 1 < tiers) lathe.profile.emplace_back(std::max(trunkRadius, tierRadius * 0.45f), foot + tierHeight);
    }
    lathe.profile.emplace_back(0.0f, height);
    return Lathe(lathe);
}

std::shared_ptr<Mesh> Hill(const HillDef& def) {
    const float radius = std::max(def.radius, 1e-2f), height = std::max(def.height, 1e-3f);
    const float plateau = std::clamp(def.plateauRadius, 0.0f, radius * 0.95f);
    const int steps = std::clamp(def.steps, 1, 32);
    LatheDef lathe{{{0.0f, 0.0f}, {radius, 0.0f}}, def.sides, Axis::Y};
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        // The height eases in at the foot and out at the top: the first of five steps rises only
        // 0.104 of it.
        lathe.profile.emplace_back(radius - (radius - plateau) * t, height * t * t * (3.0f - 2.0f * t));
    }
    // With no plateau the last step already sits on the axis at full height.
    if (plateau > 0.0f) lathe.profile.emplace_back(0.0f, height);
    return Lathe(lathe);
}

}  // namespace Vantoro::Engine::Procedural
