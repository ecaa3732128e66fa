#pragma once
// A process-unique identity for CPU-side resources (textures, meshes) that the OpenGL backend
// mirrors on the GPU. Ids are never reused, so a cache keyed on them cannot mistake a new resource
// for a freed one; freed ids are queued so the backend can delete its copies.
#include <cstdint>
#include <vector>

namespace Vantoro::Engine {

class GpuResourceId {
public:
    GpuResourceId();
    ~GpuResourceId();
    GpuResourceId(const GpuResourceId&) = delete;
    GpuResourceId& operator=(const GpuResourceId&) = delete;

    std::uint64_t value() const { return value_; }
    // Ids of resources freed since the last call.
    static std::vector<std::uint64_t> TakeReleased();

private:
    std::uint64_t value_;
};

}  // namespace Vantoro::Engine
