/*
 * Turns a template's shape name and size into a primitive from the shared cache, and reports that
 * mesh to the renderer as world bounds and one draw item at the object's pose. With no mesh set,
 * the bounds are default ones and nothing is drawn.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/component_fields.h"
#include "engine/platform/log.h"
#include "engine/render/primitive_mesh_cache.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {

std::shared_ptr<Mesh> MeshRenderer::PrimitiveByName(const std::string& name, Vec3 size) {
    return PrimitiveMeshCache::Global().Get(name, size);
}

void MeshRenderer::DeclareFields(FieldList<MeshRenderer>& f) {
    f.Include(&RenderComponent::DeclareFields);
    f.Custom("mesh", "Box, Sphere, Capsule, Cylinder, Wheel or Plane", "The primitive it draws",
             [](MeshRenderer& m, const nlohmann::json& value) {
                 std::string name;
                 if (std::string problem = FieldParse::Read(value, name); !problem.empty()) return problem;
                 if (!PrimitiveMeshCache::Knows(name))
                     return FieldParse::ChoiceProblem(name, {"Box", "Sphere", "Capsule", "Cylinder", "Wheel", "Plane"});
                 m.primitive_ = name;
                 return std::string{};
             });
    f.Field("size", &MeshRenderer::primitiveSize_, "The primitive's size: edges, or diameter and length");
    // The mesh depends on both name and size, so it is fetched after both are read, whatever their
    // order. A template that leaves out the name gets a box.
    f.OnEnd([](MeshRenderer& m) { m.mesh_ = PrimitiveByName(m.primitive_, m.primitiveSize_); });
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->bounds().Transformed(transform().localToWorld());
}

void MeshRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
    if (!mesh_) return;
    const Mat4& model = transform().localToWorld();
    // Depth is measured at the object's origin, the matrix's translation column, not at the centre
    // of the mesh.
    out.push_back({mesh_.get(), &activeMaterial(), model, view.DepthOf(Vec3(model[3]))});
}

}  // namespace Vantoro::Engine
