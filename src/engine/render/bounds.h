#pragma once
// An axis-aligned box, for culling and sorting.
#include "engine/math/math_types.h"

namespace Vantoro::Engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool empty = true;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(Vec3 p);
    void Encapsulate(const Bounds& other);
    // The box around this one after `m` moves, turns and scales it.
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace Vantoro::Engine
