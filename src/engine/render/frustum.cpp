#include "engine/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Vantoro::Engine {

Frustum::Frustum(const Mat4& viewProjection) {
    // The planes come from the rows of the view-projection matrix (-w <= x, y, z <= w).
    const Mat4 m = glm::transpose(viewProjection);
    planes_[0] = m[3] + m[0];
    planes_[1] = m[3] - m[0];
    planes_[2] = m[3] + m[1];
    planes_[3] = m[3] - m[1];
    planes_[4] = m[3] + m[2];
    planes_[5] = m[3] - m[2];
}

bool Frustum::MayContain(const Bounds& worldBounds) const {
    if (worldBounds.empty) return false;
    const Vec3 c = worldBounds.center(), e = worldBounds.extents();
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Vantoro::Engine
