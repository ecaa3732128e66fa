#pragma once
// Geometry built at run time: the primitives the game's objects are made of, strips and particles
// rebuilt every frame, and meshes assembled by game code. Primitives are flat-shaded (one normal
// per face), which is the look of the game.
//
// Axes of the primitives: box and sphere centred on the origin; cylinder and capsule stand along
// local y; the wheel (a torus) turns about local x, its ring lying in the y-z plane, as the bike's
// wheels do; the plane lies in x-z facing +y.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/bounds.h"
#include "engine/render/gpu_resource_id.h"

namespace Vantoro::Engine {

enum class MeshTopology { Triangles, Lines };

class Mesh {
public:
    static std::shared_ptr<Mesh> Box(Vec3 size = VEC3_ONE);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Wheel(float radius = 0.5f, float tyreRadius = 0.12f, int segments = 32, int tyreSegments = 8);
    static std::shared_ptr<Mesh> Plane(Vec2 size = Vec2(10.0f));

    MeshTopology topology() const { return Built().topology_; }
    void SetTopology(MeshTopology topology) { Build(); topology_ = topology; Touch(); }

    const std::vector<Vec3>& positions() const { return Built().positions_; }
    const std::vector<Vec3>& normals() const { return Built().normals_; }
    // Per-vertex colours multiply the material colour; empty means white.
    const std::vector<Vec4>& colors() const { return Built().colors_; }
    const std::vector<std::uint32_t>& indices() const { return Built().indices_; }
    // For rigid skinning: the bone each vertex follows (empty for unskinned meshes).
    const std::vector<int>& boneIndices() const { return Built().boneIndices_; }

    // Geometry made when the mesh is first read (drawn, measured, copied) rather than now. A later
    // SetGeometryLater, SetGeometry or Clear drops an unread one unbuilt, so an object resized
    // several times before anything looks at it builds once. `build` holds what it needs by value:
    // the mesh may outlive whoever asked.
    void SetGeometryLater(std::function<void(Mesh&)> build) { pending_ = std::move(build); }

    // Replaces the geometry; normals may be empty (lines, unlit strips), colours may be empty.
    void SetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec4> colors,
                     std::vector<std::uint32_t> indices);
    void SetBoneIndices(std::vector<int> boneIndices);
    // Appends a triangle with its own face normal. `inside` is any point behind the face: the
    // winding is chosen so the normal points away from it.
    void AddFlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    void AddFlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
    void Clear();

    // Every face wound outward around a closed solid (the primitives except the plane): its back
    // faces can never be seen, so the GPU skips them. SetGeometry and Clear open the mesh again.
    bool closed() const { return Built().closed_; }
    void SetClosed(bool closed) { Build(); closed_ = closed; }

    const Bounds& bounds() const { return Built().bounds_; }
    std::size_t vertexCount() const { return Built().positions_.size(); }
    std::uint64_t id() const { return id_.value(); }
    // Bumped by every change, so the GPU copy knows when to re-upload.
    std::uint64_t revision() const { return Built().revision_; }

private:
    void Touch();
    // Runs the geometry asked for later, if any, before anything reads or edits the mesh.
    void Build() {
        if (pending_) std::exchange(pending_, nullptr)(*this);
    }
    const Mesh& Built() const {
        // Writes only to a mesh given a build later, which SetGeometryLater took as non-const.
        const_cast<Mesh*>(this)->Build();
        return *this;
    }

    MeshTopology topology_ = MeshTopology::Triangles;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<int> boneIndices_;
    Bounds bounds_;
    GpuResourceId id_;
    std::uint64_t revision_ = 1;
    bool closed_ = false;
    std::function<void(Mesh&)> pending_;
};

}  // namespace Vantoro::Engine
