#pragma once
// One box of a platform's segment collider chain: from top point k to top point k + 1, its top face
// on the riding surface (the box template hangs below its origin).
#include <vector>

#include "engine/math/math_types.h"

namespace Vantoro::Objects {

struct SegmentBox {
    Engine::Vec3 position;   // local: the middle of the top edge
    Engine::Vec3 rotation;   // local Euler degrees: (-atan2(d.y, d.z), 0, 0)
    float length = 0.0f;     // along the box's z

    static std::vector<SegmentBox> Chain(const std::vector<Engine::Vec3>& topPoints);
};

}  // namespace Vantoro::Objects
