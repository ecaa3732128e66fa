#pragma once
// A polyline drawn as a flat ribbon that always faces the camera: editor links between objects,
// the physics debug view. Points are in world space, or local to the object when useWorldSpace is
// false.
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class LineRenderer : public RenderComponent {
public:
    LineRenderer();
    std::string_view TypeName() const override { return "LineRenderer"; }
    static void DeclareFields(FieldList<LineRenderer>& f);

    std::vector<Vec3> points;
    float width = 0.05f;
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f};
    bool loop = false;
    bool useWorldSpace = true;

    // Independent segments (pairs of points) instead of one polyline, for debug views that draw
    // many unconnected lines through one renderer.
    bool segments = false;

    Bounds WorldBounds() const override;
    void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    Vec3 WorldPoint(std::size_t i) const;
    void AddSegment(const CameraView& view, Vec3 a, Vec3 b, Vec4 colorA, Vec4 colorB);

    Mesh mesh_;
    std::vector<Vec3> positions_;
    std::vector<Vec4> colors_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Vantoro::Engine
