#include "engine/render/gpu_resource_id.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Vantoro::Engine {
namespace {

std::atomic<std::uint64_t> nextId{1};

struct ReleasedIds {
    std::mutex mutex;
    std::vector<std::uint64_t> ids;
};

ReleasedIds& Released() {
    static ReleasedIds released;
    return released;
}

}  // namespace

GpuResourceId::GpuResourceId() : value_(nextId++) {
    // Made before any resource that holds an id, so it outlives every one of them, long-lived
    // caches destroyed at exit included.
    Released();
}

GpuResourceId::~GpuResourceId() {
    auto& released = Released();
    std::lock_guard lock(released.mutex);
    released.ids.push_back(value_);
}

std::vector<std::uint64_t> GpuResourceId::TakeReleased() {
    auto& released = Released();
    std::lock_guard lock(released.mutex);
    return std::exchange(released.ids, {});
}

}  // namespace Vantoro::Engine
