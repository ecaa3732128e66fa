#include "engine/render/camera_view.h"

#include <glm/geometric.hpp>

namespace Vantoro::Engine {

bool CameraView::MayContain(const Bounds& worldBounds) const {
    if (worldBounds.empty) return false;
    // The six clip planes come from the rows of the view-projection matrix (-w <= x, y, z <= w).
    const Mat4 m = glm::transpose(viewProjection);
    const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    const Vec3 c = worldBounds.center(), e = worldBounds.extents();
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Vantoro::Engine
