#pragma once
// An axis-aligned rectangle: lower-left corner and size, y up like the screen's pointer positions.
#include <algorithm>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const {
        const Vec2 lo = glm::max(min, other.min);
        const Vec2 hi = glm::min(max(), other.max());
        return Rect{lo, glm::max(hi - lo, Vec2(0.0f))};
    }
    static Rect FromMinMax(Vec2 lo, Vec2 hi) { return Rect{lo, hi - lo}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Vantoro::Engine
