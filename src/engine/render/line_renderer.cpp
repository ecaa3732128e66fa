/*
 * Turns a list of points into one camera-facing quad per segment. CollectDrawItems empties the
 * vertex buffers, has AddSegment append four vertices and six indices per pair of points, then
 * copies the result into mesh_ and emits one draw item. WorldPoint has already put everything in
 * world space by then, so the item's matrix is the identity.
 */
#include "engine/render/line_renderer.h"

#include <glm/geometric.hpp>

#include "engine/assets/component_fields.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {

LineRenderer::LineRenderer() {
    material().SetShading(ShadingMode::Unlit);
}

void LineRenderer::DeclareFields(FieldList<LineRenderer>& f) {
    f.Field("width", &LineRenderer::width, "Line width in metres", FieldRange{0.0f, FIELD_MAX});
    f.Field("startColor", &LineRenderer::startColor, "Colour at the first point");
    f.Field("endColor", &LineRenderer::endColor, "Colour at the last point");
    f.Field("loop", &LineRenderer::loop, "Joins the last point to the first");
    f.Field("useWorldSpace", &LineRenderer::useWorldSpace, "Points are in world space, not the object's");
    f.Field("segments", &LineRenderer::segments, "Draws pairs of points as separate segments");
    f.Custom("points", "a list of numbers, x y z per point", "The line's points",
             [](LineRenderer& l, const nlohmann::json& value) {
                 std::vector<float> flat;
                 if (std::string problem = FieldParse::Read(value, flat); !problem.empty()) return problem;
                 if (flat.size() % 3 != 0) return std::string("the number of coordinates is not a multiple of 3");
                 // Both checks come before the clear, so a rejected list leaves the old points in
                 // place. Six numbers make two points.
                 l.points.clear();
                 for (std::size_t i = 0; i < flat.size(); i += 3) l.points.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
                 return std::string{};
             });
}

Vec3 LineRenderer::WorldPoint(std::size_t i) const {
    return useWorldSpace ? points[i] : transform().TransformPoint(points[i]);
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Pads by the full width on each axis, more than the half width the ribbon reaches to
        // either side, so the box holds for any view direction.
        bounds.Encapsulate(WorldPoint(i) - Vec3(width));
        bounds.Encapsulate(WorldPoint(i) + Vec3(width));
    }
    return bounds;
}

void LineRenderer::AddSegment(const CameraView& view, Vec3 a, Vec3 b, Vec4 colorA, Vec4 colorB) {
    // Widen across the segment, in the plane facing the camera.
    Vec3 across = glm::cross(b - a, view.forward);
    // A segment running along the view direction gives a zero cross product, which cannot be
    // normalised, so the camera's up takes its place.
    if (glm::length(across) < 1e-8f) across = view.up;
    across = glm::normalize(across) * (width * 0.5f);
    const auto base = static_cast<std::uint32_t>(positions_.size());
    positions_.insert(positions_.end(), {a - across, a + across, b + across, b - across});
    colors_.insert(colors_.end(), {colorA, colorA, colorB, colorB});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void LineRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
    positions_.clear();
    colors_.clear();
    indices_.clear();
    const std::size_t n = points.size();
    if (n < 2) return;
    const std::size_t step = segments ? 2 : 1;
    // With 5 points a plain line has 4 segments, a loop has 5 (the last from point 4 back to 0),
    // and separate pairs give 2, leaving the fifth point out. Pairs take precedence over loop.
    const std::size_t last = segments ? n - 1 : (loop ? n : n - 1);
    auto colorAt = [&](std::size_t i) {
        return glm::mix(startColor, endColor, static_cast<float>(i % n) / static_cast<float>(n - 1));
    };
    for (std::size_t i = 0; i < last; i += step) {
        const std::size_t j = (i + 1) % n;
        AddSegment(view, WorldPoint(i), WorldPoint(j), colorAt(i), colorAt(j));
    }
    mesh_.SetGeometry(positions_, {}, colors_, indices_);
    out.push_back({&mesh_, &activeMaterial(), Mat4(1.0f), view.DepthOf(mesh_.bounds().center())});
}

}  // namespace Vantoro::Engine
