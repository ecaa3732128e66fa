#pragma once
// The platform's cross-section: a rectangle (depth along x, thickness along y) with its four
// corners cut at 45 degrees by `roundR`, and the smaller rectangle that closes each end.
#include <array>
#include <vector>

#include "engine/math/math_types.h"

namespace Vantoro::Objects {

struct PlatformSection {
    float halfXSize = 0.6f;
    float halfYSize = 0.156f;
    float roundR = 0.06f;

    // (hx - r, hy), (hx, hy - r), (hx, r - hy), (hx - r, -hy), (r - hx, -hy), (-hx, r - hy),
    // (-hx, hy - r), (r - hx, hy): the top edge is the last point to the first.
    std::array<Engine::Vec2, 8> SegmentPoints() const;
    // (hx - r, hy - r), (hx - r, r - hy), (r - hx, r - hy), (r - hx, hy - r).
    std::array<Engine::Vec2, 4> CapPoints() const;
    // The cap rectangle with each corner given for both section points it joins, so the end
    // bevel pairs point for point with the section: chamfer edges become triangles.
    std::vector<Engine::Vec2> CapOutline() const;
    // roundR kept inside the section so no face turns inside out.
    PlatformSection Sane() const;
};

}  // namespace Vantoro::Objects
