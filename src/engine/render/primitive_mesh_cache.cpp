/*
 * Turns a shape name and a size into a mesh that equal requests share. A table row reduces the
 * size to the parameters its mesh depends on, and the row's index with those parameters forms the
 * key. The map holds only weak pointers, so callers keep a mesh alive.
 */
#include "engine/render/primitive_mesh_cache.h"

#include <algorithm>
#include <bit>

namespace Vantoro::Engine {
namespace {

struct Primitive {
    const char* name;
    // What the mesh is made from, out of the renderer's size.
    Vec3 (*parameters)(Vec3 size);
    std::shared_ptr<Mesh> (*make)(Vec3 parameters);
};

// A Wheel of size (0.3, 0.8, 0.8) becomes (0.4, 0.15, 0); its z is dropped, so it cannot split the
// cache.
constexpr Primitive PRIMITIVES[] = {
    {"Box", [](Vec3 s) { return s; }, [](Vec3 p) { return Mesh::Box(p); }},
    {"Sphere", [](Vec3 s) { return Vec3(s.x * 0.5f, 0.0f, 0.0f); }, [](Vec3 p) { return Mesh::Sphere(p.x); }},
    {"Capsule", [](Vec3 s) { return Vec3(s.x * 0.5f, s.y, 0.0f); }, [](Vec3 p) { return Mesh::Capsule(p.x, p.y); }},
    {"Cylinder", [](Vec3 s) { return Vec3(s.x * 0.5f, s.y, 0.0f); }, [](Vec3 p) { return Mesh::Cylinder(p.x, p.y); }},
    {"Wheel", [](Vec3 s) { return Vec3(s.y * 0.5f, s.x * 0.5f, 0.0f); }, [](Vec3 p) { return Mesh::Wheel(p.x, p.y); }},
    {"Plane", [](Vec3 s) { return Vec3(s.x, 0.0f, s.z); }, [](Vec3 p) { return Mesh::Plane({p.x, p.z}); }},
};

const Primitive* Find(const std::string& name) {
    for (const Primitive& p : PRIMITIVES)
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace

PrimitiveMeshCache& PrimitiveMeshCache::Global() {
    static PrimitiveMeshCache cache;
    return cache;
}

bool PrimitiveMeshCache::Knows(const std::string& name) { return Find(name) != nullptr; }

std::shared_ptr<Mesh> PrimitiveMeshCache::Get(const std::string& name, Vec3 size) {
    const Primitive* primitive = Find(name);
    if (!primitive) return nullptr;
    const Vec3 parameters = primitive->parameters(size);
    const Key key{static_cast<std::uint32_t>(primitive - PRIMITIVES), std::bit_cast<std::uint32_t>(parameters.x),
                  std::bit_cast<std::uint32_t>(parameters.y), std::bit_cast<std::uint32_t>(parameters.z)};
    std::lock_guard lock(mutex_);
    // A new key gets an empty entry here, so new and expired entries alike fall through to a
    // build. The lock is held throughout, so two threads cannot build the same mesh twice.
    if (auto cached = meshes_[key].lock()) return cached;
    auto mesh = primitive->make(parameters);
    meshes_[key] = mesh;
    // If 50 live entries remain after a sweep, the next waits until the map exceeds 100.
    if (meshes_.size() > sweepAt_) {
        std::erase_if(meshes_, [](const auto& entry) { return entry.second.expired(); });
        sweepAt_ = std::max<std::size_t>(64, meshes_.size() * 2);
    }
    return mesh;
}

}  // namespace Vantoro::Engine
