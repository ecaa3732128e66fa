#include "engine/physics/bullet_memory.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include <LinearMath/btAlignedAllocator.h>

namespace Vantoro::Engine {
namespace {

constexpr std::size_t GRANULE = 16;
// Bullet asks for its object plus room to align it; blocks past this are rare and go to the heap.
constexpr std::size_t LARGEST_POOLED = 1024;
constexpr std::size_t CLASS_COUNT = LARGEST_POOLED / GRANULE;
// Each slab holds blocks of one size and is aligned to its own size, so a block finds its slab by
// its address alone.
constexpr std::size_t SLAB_BYTES = std::size_t{64} * 1024;
constexpr std::size_t SLAB_HEADER = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct SlabHeader {
    std::size_t sizeClass;
};

struct Pools {
    std::mutex mutex;
    std::array<FreeBlock*, CLASS_COUNT> free{};
    std::array<char*, CLASS_COUNT> next{};  // the unused rest of each class's newest slab
    std::array<char*, CLASS_COUNT> end{};
    std::unordered_set<std::uintptr_t> slabs;
};

// Never destroyed: Bullet objects owned by statics may be freed after every other static is gone.
Pools& ThePools() {
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }
std::size_t BlockBytes(std::size_t sizeClass) { return (sizeClass + 1) * GRANULE; }
std::uintptr_t SlabOf(const void* block) { return reinterpret_cast<std::uintptr_t>(block) & ~(SLAB_BYTES - 1); }

// Called with the pools locked.
void* Carve(Pools& pools, std::size_t sizeClass) {
    const std::size_t bytes = BlockBytes(sizeClass);
    if (!pools.next[sizeClass] || pools.next[sizeClass] + bytes > pools.end[sizeClass]) {
        char* slab = static_cast<char*>(std::aligned_alloc(SLAB_BYTES, SLAB_BYTES));
        if (!slab) return nullptr;
        reinterpret_cast<SlabHeader*>(slab)->sizeClass = sizeClass;
        pools.slabs.insert(reinterpret_cast<std::uintptr_t>(slab));
        pools.next[sizeClass] = slab + SLAB_HEADER;
        pools.end[sizeClass] = slab + SLAB_BYTES;
    }
    void* block = pools.next[sizeClass];
    pools.next[sizeClass] += bytes;
    return block;
}

}  // namespace

void BulletMemory::Install() { btAlignedAllocSetCustom(&BulletMemory::Allocate, &BulletMemory::Free); }

void* BulletMemory::Allocate(std::size_t size) {
    if (size == 0 || size > LARGEST_POOLED) return std::calloc(1, size == 0 ? 1 : size);
    const std::size_t sizeClass = ClassOf(size);
    Pools& pools = ThePools();
    void* block = nullptr;
    {
        std::lock_guard lock(pools.mutex);
        if (FreeBlock* reused = pools.free[sizeClass]) {
            pools.free[sizeClass] = reused->next;
            block = reused;
        } else {
            block = Carve(pools, sizeClass);
        }
    }
    if (block) std::memset(block, 0, BlockBytes(sizeClass));
    return block;
}

void BulletMemory::Free(void* block) {
    if (!block) return;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    const std::uintptr_t slab = SlabOf(block);
    if (!pools.slabs.contains(slab)) {
        std::free(block);
        return;
    }
    const std::size_t sizeClass = reinterpret_cast<const SlabHeader*>(slab)->sizeClass;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[sizeClass];
    pools.free[sizeClass] = freed;
}

bool BulletMemory::Pooled(const void* block) {
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    return pools.slabs.contains(SlabOf(block));
}

}  // namespace Vantoro::Engine
