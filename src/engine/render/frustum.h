#pragma once
// The six planes of a view volume, taken once per camera so that culling many boxes costs one
// plane test each.
#include "engine/math/math_types.h"
#include "engine/render/bounds.h"

namespace Vantoro::Engine {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box is certainly outside the view volume.
    bool MayContain(const Bounds& worldBounds) const;

private:
    Vec4 planes_[6];
};

}  // namespace Vantoro::Engine
