#pragma once
// The primitives that renderers name in templates, shared by shape and size: every snap-point
// marker of a level draws the same sphere, built and uploaded once. Entries hold weak references,
// so a mesh no renderer uses any more is freed (with its GPU copy) and built again on next use.
// Shared meshes must not be edited: code that changes a primitive makes its own (Mesh::Box, ...).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

namespace Vantoro::Engine {

class PrimitiveMeshCache {
public:
    static PrimitiveMeshCache& Global();

    // "Box", "Sphere", "Capsule", "Cylinder", "Wheel" or "Plane" scaled by `size` (see MeshRenderer's
    // fields); null for any other name.
    std::shared_ptr<Mesh> Get(const std::string& name, Vec3 size);
    static bool Knows(const std::string& name);

private:
    // The shape and the bits of the parameters its mesh is made from: sizes that make the same
    // mesh (a sphere's unused height) share it.
    using Key = std::array<std::uint32_t, 4>;

    std::mutex mutex_;  // templates may be instantiated off the main thread
    std::map<Key, std::weak_ptr<Mesh>> meshes_;
    std::size_t sweepAt_ = 64;  // entries of freed meshes are dropped when the map grows past this
};

}  // namespace Vantoro::Engine
