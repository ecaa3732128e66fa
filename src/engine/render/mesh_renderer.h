#pragma once
// Draws one mesh at its object's pose.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class MeshRenderer : public RenderComponent {
public:
    std::string_view TypeName() const override { return "MeshRenderer"; }
    // Fields: "mesh" (primitive name), "size" (3 floats, per primitive as documented), plus the
    // material fields of every renderer.
    static void DeclareFields(FieldList<MeshRenderer>& f);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds WorldBounds() const override;
    void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;

    // A primitive by name ("Box", "Sphere", "Capsule", "Cylinder", "Wheel", "Plane") scaled by
    // `size`; null for an unknown name. Shared with every renderer of that shape and size: read it,
    // never edit it.
    static std::shared_ptr<Mesh> PrimitiveByName(const std::string& name, Vec3 size);

private:
    std::shared_ptr<Mesh> mesh_;
    // What a template asks for; the mesh is made once all fields are read.
    std::string primitive_ = "Box";
    Vec3 primitiveSize_{1.0f};
};

}  // namespace Vantoro::Engine
