#include "engine/render/bounds.h"

#include <glm/common.hpp>

namespace Vantoro::Engine {

void Bounds::Encapsulate(Vec3 p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& other) {
    if (other.empty) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

Bounds Bounds::Transformed(const Mat4& m) const {
    if (empty) return *this;
    // Centre and extents through the absolute matrix: exact for the box's corners, no loop.
    const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    const Vec3 e = extents();
    Vec3 r{0.0f};
    for (int axis = 0; axis < 3; ++axis) r += glm::abs(Vec3(m[axis])) * e[axis];
    Bounds out;
    out.min = c - r;
    out.max = c + r;
    out.empty = false;
    return out;
}

}  // namespace Vantoro::Engine
