/*
 * Builds a ring sector by sweeping a rectangular cross-section through frames that all sit at the
 * origin and only turn about x. The radii live in the section, not in the path, and every size is
 * clamped first, so odd definitions still give a solid with some thickness.
 */
#include "engine/procedural/arc.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/procedural/sweep.h"

namespace Vantoro::Engine::Procedural {

std::shared_ptr<Mesh> Arc(const ArcDef& def) {
    const float inner = std::max(def.innerRadius, 0.0f);
    const float outer = std::max(def.outerRadius, inner + 1e-3f);
    const float sweep = std::clamp(def.sweepDegrees, 0.1f, 360.0f);
    const bool ring = sweep >= 360.0f;
    const int segments = std::clamp(def.segments, ring ? 3 : 1, 512);
    const float halfDepth = std::max(def.depth, 1e-4f) * 0.5f;
    SweepDef sweepDef;
    sweepDef.section = {{-halfDepth, inner}, {halfDepth, inner}, {halfDepth, outer}, {-halfDepth, outer}};
    sweepDef.closedLoop = ring;
    // A closed ring leaves out the frame that would repeat the first: 16 segments over 90 degrees
    // need 17 frames, over 360 only 16.
    const int frames = ring ? segments : segments + 1;
    for (int i = 0; i < frames; ++i) {
        const float a = glm::radians(def.startDegrees + sweep * static_cast<float>(i) / static_cast<float>(segments));
        sweepDef.path.push_back({VEC3_ZERO, VEC3_RIGHT, {0.0f, std::sin(a), std::cos(a)}});
    }
    return Sweep(sweepDef);
}

}  // namespace Vantoro::Engine::Procedural
