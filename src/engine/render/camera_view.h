#pragma once
// What one camera sees this frame: the matrices and axes renderers need to cull, sort and face the
// camera (particles, line ribbons).
#include "engine/math/math_types.h"
#include "engine/render/bounds.h"

namespace Vantoro::Engine {

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec2 pixelSize{1280.0f, 720.0f};

    // Distance in front of the camera along its view axis (negative behind it).
    float DepthOf(Vec3 world) const { return glm::dot(world - position, forward); }
    // False only when the box is certainly outside the view volume.
    bool MayContain(const Bounds& worldBounds) const;
};

}  // namespace Vantoro::Engine
