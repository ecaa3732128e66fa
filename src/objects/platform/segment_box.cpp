/*
 * Turns each pair of neighbouring top points into one box; fewer than two points give none.
 */
#include "objects/platform/segment_box.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Vantoro::Objects {

std::vector<SegmentBox> SegmentBox::Chain(const std::vector<Engine::Vec3>& topPoints) {
    std::vector<SegmentBox> boxes;
    for (std::size_t k = 0; k + 1 < topPoints.size(); ++k) {
        const Engine::Vec3 d = topPoints[k + 1] - topPoints[k];
        // A positive turn about x tips +z towards -y, so a rising edge needs a negative angle: d =
        // (0, 1, 1) gives -45.
        boxes.push_back({topPoints[k] + d * 0.5f, {-glm::degrees(std::atan2(d.y, d.z)), 0.0f, 0.0f}, glm::length(d)});
    }
    return boxes;
}

}  // namespace Vantoro::Objects
