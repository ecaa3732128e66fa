#pragma once
// Collects flat-shaded triangles (each with its own three vertices and face normal, the game's
// low-poly look) and turns them into a Mesh. Winding is counter-clockwise seen from outside:
// the face normal is (b - a) x (c - a).
#include <memory>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine::Procedural {

class FlatMeshBuilder {
public:
    // Triangles with (almost) no area are dropped: where a ring collapses onto an axis, the
    // surface stays closed without them.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    // a, b, c, d in order around the quad; a non-planar quad folds along a-c.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // For convex or star-shaped solids: the winding is chosen so the face looks away from `inside`.
    void AddTriangleFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    void AddQuadFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
    // Triangles added from here on take this colour (vertex colours multiply the material's).
    // A builder that never sets one leaves the mesh without vertex colours.
    void SetColor(Vec4 color);
    void Append(const FlatMeshBuilder& other);
    void Flip();

    // Six times the enclosed volume; positive when a closed surface faces outwards.
    double SignedVolume6() const;
    std::size_t triangleCount() const { return corners_.size() / 3; }
    const std::vector<Vec3>& corners() const { return corners_; }

    std::shared_ptr<Mesh> Build() const;
    // Replaces the geometry of an existing mesh, so whoever draws it keeps drawing it.
    void BuildInto(Mesh& mesh) const;

private:
    std::vector<Vec3> corners_;  // three per triangle
    std::vector<Vec4> colors_;   // one per triangle
    Vec4 color_{1.0f};
    bool colored_ = false;
};

}  // namespace Vantoro::Engine::Procedural
