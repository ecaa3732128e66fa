#pragma once
// The rider's body and trousers: a mesh whose vertices each follow one bone rigidly (the rider's
// parts are rigid pieces on a ragdoll, so one bone per vertex is all the game needs). The mesh is
// authored in the bind pose, in the renderer's local space; SetBones records each bone's pose
// relative to the renderer at that moment, and every frame the vertices move with their bone.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class SceneObject;

class SkinnedMeshRenderer : public RenderComponent {
public:
    SkinnedMeshRenderer();
    std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }
    // Fields: "bones" (list of object references), plus the material fields of every renderer.
    static void DeclareFields(FieldList<SkinnedMeshRenderer>& f);

    // The mesh's boneIndices() refer to this list. Bind poses are taken from the bones as they stand.
    void SetBones(const std::vector<SceneObject*>& bones);
    void SetMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    std::size_t boneCount() const { return bones_.size(); }

    Bounds WorldBounds() const override;
    void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    // Mesh space to world through bone i as it stands now; the renderer's own pose when the bone is gone.
    Mat4 BoneMatrix(std::size_t i) const;
    void Skin();

    std::shared_ptr<Mesh> sharedMesh_;
    std::vector<Ref<SceneObject>> bones_;
    std::vector<Mat4> inverseBindPoses_;
    Mesh skinned_;
};

}  // namespace Vantoro::Engine
