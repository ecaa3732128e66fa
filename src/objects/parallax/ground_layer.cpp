#include "objects/parallax/ground_layer.h"

#include <algorithm>
#include <cmath>

namespace Vantoro::Objects {

Engine::Vec3 DirVector(ParallaxDir direction) {
    switch (direction) {
        case ParallaxDir::X: return {1.0f, 0.0f, 0.0f};
        case ParallaxDir::Y: return {0.0f, 1.0f, 0.0f};
        case ParallaxDir::Z: return {0.0f, 0.0f, 1.0f};
    }
    return Engine::Vec3(0.0f);
}

float DirValue(Engine::Vec3 vector, ParallaxDir direction) {
    switch (direction) {
        case ParallaxDir::X: return vector.x;
        case ParallaxDir::Y: return vector.y;
        case ParallaxDir::Z: return vector.z;
    }
    return 0.0f;
}

int GroundLayer::BlockRotations(float middle, float camera) const {
    const float w = blockWidth;
    // Only the count modulo the strip's length matters, so a camera thrown absurdly far cannot
    // overflow it.
    const auto steps = [](float tiles) { return std::max(1, static_cast<int>(std::min(std::floor(tiles), 1.0e9f))); };
    if (camera > middle + w * 0.5f) return steps((camera - middle + w * 0.5f) / w);
    if (camera < middle - w * 0.5f) return -steps((middle - camera + w * 0.5f) / w);
    return 0;
}

Engine::Vec3 GroundLayer::BlockPosition(Engine::Vec3 dir, float camera, int index) const {
    // Ties go to even, so a camera exactly between two tiles lays the strip the same way each time.
    const float k = std::nearbyint(camera / blockWidth);
    return dir * (blockWidth * (k + static_cast<float>(index - middleBlock))) + offset;
}

}  // namespace Vantoro::Objects
