/*
 * Deforms a mesh on the CPU, each vertex following one bone, and submits the result in world
 * space. SetBones captures the bind pose, BoneMatrix combines it with the bone's present pose, and
 * Skin applies those matrices to the shared mesh, refilling skinned_ each time draw items are
 * collected. With no bones set, the shared mesh is drawn directly with the renderer's own
 * transform.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <glm/geometric.hpp>

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::DeclareFields(FieldList<SkinnedMeshRenderer>& f) {
    f.Include(&RenderComponent::DeclareFields);
    f.WriteOnly<std::vector<SceneObject*>>("bones", &SkinnedMeshRenderer::SetBones, "The bone objects, in the mesh's order");
}

void SkinnedMeshRenderer::SetBones(const std::vector<SceneObject*>& bones) {
    bones_.clear();
    inverseBindPoses_.clear();
    // Relative to this renderer, so the mesh is authored in its local space and the bind holds
    // wherever the tree stands when the bones are set.
    const Mat4 own = transform().localToWorld();
    for (SceneObject* bone : bones) {
        bones_.emplace_back(bone);
        // Takes mesh space to the bone's space at bind time, so until something moves BoneMatrix
        // equals the renderer's own matrix. With the renderer at x = 2 and the bone at x = 5 this
        // is a shift of -3; once the bone is at x = 6 the vertices are shifted by 3, one more than
        // at bind. A null bone still takes a slot, which keeps the mesh's indices aligned.
        inverseBindPoses_.push_back(bone ? glm::inverse(bone->transform().localToWorld()) * own : own);
    }
}

Mat4 SkinnedMeshRenderer::BoneMatrix(std::size_t i) const {
    if (i >= bones_.size() || !bones_[i]) return transform().localToWorld();
    return bones_[i]->transform().localToWorld() * inverseBindPoses_[i];
}

void SkinnedMeshRenderer::Skin() {
    const auto& positions = sharedMesh_->positions();
    const auto& normals = sharedMesh_->normals();
    const auto& boneIndices = sharedMesh_->boneIndices();
    std::vector<Mat4> matrices(bones_.size());
    // Computed once per bone, as many vertices can share one.
    for (std::size_t i = 0; i < bones_.size(); ++i) matrices[i] = BoneMatrix(i);
    const Mat4 own = transform().localToWorld();
    auto matrixOf = [&](std::size_t v) {
        // A vertex with no index, or one outside the bone list, follows the renderer itself.
        const int b = v < boneIndices.size() ? boneIndices[v] : -1;
        return b >= 0 && static_cast<std::size_t>(b) < matrices.size() ? matrices[static_cast<std::size_t>(b)] : own;
    };
    std::vector<Vec3> outPositions(positions.size()), outNormals(normals.size());
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const Mat4 m = matrixOf(v);
        outPositions[v] = Vec3(m * Vec4(positions[v], 1.0f));
        // A w of 0 keeps the bone's translation out of the normal.
        if (v < normals.size()) outNormals[v] = glm::normalize(Vec3(m * Vec4(normals[v], 0.0f)));
    }
    skinned_.SetGeometry(std::move(outPositions), std::move(outNormals), sharedMesh_->colors(), sharedMesh_->indices());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!sharedMesh_) return {};
    // The bind-pose box carried by every bone: loose, but never too small to cull wrongly.
    Bounds bounds;
    for (std::size_t i = 0; i < bones_.size(); ++i) bounds.Encapsulate(sharedMesh_->bounds().Transformed(BoneMatrix(i)));
    // With no bones the loop adds nothing, so the box follows the renderer instead.
    return bones_.empty() ? sharedMesh_->bounds().Transformed(transform().localToWorld()) : bounds;
}

void SkinnedMeshRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
    if (!sharedMesh_) return;
    if (bones_.empty()) {
        const Mat4& model = transform().localToWorld();
        out.push_back({sharedMesh_.get(), &activeMaterial(), model, view.DepthOf(Vec3(model[3]))});
        return;
    }
    Skin();
    // Skin has already applied the world transforms, so a model matrix here would apply them
    // twice.
    out.push_back({&skinned_, &activeMaterial(), Mat4(1.0f), view.DepthOf(skinned_.bounds().center())});
}

}  // namespace Vantoro::Engine
