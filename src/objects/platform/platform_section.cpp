/*
 * Derives the sweep outline and the matching end cap from the two half sizes and the corner cut.
 */
#include "objects/platform/platform_section.h"

#include <algorithm>

namespace Vantoro::Objects {

using Engine::Vec2;

std::array<Vec2, 8> PlatformSection::SegmentPoints() const {
    const float hx = halfXSize, hy = halfYSize, r = roundR;
    return {Vec2(hx - r, hy), Vec2(hx, hy - r),  Vec2(hx, r - hy),  Vec2(hx - r, -hy),
            Vec2(r - hx, -hy), Vec2(-hx, r - hy), Vec2(-hx, hy - r), Vec2(r - hx, hy)};
}

std::array<Vec2, 4> PlatformSection::CapPoints() const {
    const float hx = halfXSize, hy = halfYSize, r = roundR;
    return {Vec2(hx - r, hy - r), Vec2(hx - r, r - hy), Vec2(r - hx, r - hy), Vec2(r - hx, hy - r)};
}

std::vector<Vec2> PlatformSection::CapOutline() const {
    const auto cap = CapPoints();
    // Section points 0 and 1 both meet cap corner 0, points 2 and 3 corner 1, and so on.
    return {cap[0], cap[0], cap[1], cap[1], cap[2], cap[2], cap[3], cap[3]};
}

PlatformSection PlatformSection::Sane() const {
    PlatformSection s;
    // Sizes are raised first, since a negative one would give the clamp below an upper bound under
    // its lower one. With half sizes 0.6 and 0.156, roundR stops at 0.1404.
    s.halfXSize = std::max(halfXSize, 1e-3f);
    s.halfYSize = std::max(halfYSize, 1e-3f);
    s.roundR = std::clamp(roundR, 0.0f, std::min(s.halfXSize, s.halfYSize) * 0.9f);
    return s;
}

}  // namespace Vantoro::Objects
