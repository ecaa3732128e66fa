#pragma once
// Draws one mesh at its object's pose.
#include <memory>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace Vantoro::Engine {

class MeshRenderer : public RenderComponent {
public:
    std::string_view TypeName() const override { return "MeshRenderer"; }
    // Fields: "mesh" (primitive name), "size" (3 floats, per primitive as documented), plus the
    // material fields of every renderer.
    void ApplyFields(const TemplateFields& fields) override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds WorldBounds() const override;
    void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;

    // A primitive by name ("Box", "Sphere", "Capsule", "Cylinder", "Wheel", "Plane") scaled by
    // `size`; null for an unknown name.
    static std::shared_ptr<Mesh> PrimitiveByName(const std::string& name, Vec3 size);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace Vantoro::Engine
