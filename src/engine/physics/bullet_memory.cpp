#include "engine/physics/bullet_memory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <sys/mman.h>

#include <LinearMath/btAlignedAllocator.h>

namespace Vantoro::Engine {
namespace {

constexpr std::size_t GRANULE = 16;
// Bullet asks for its object plus room to align it; blocks past this are rare and go to the heap.
constexpr std::size_t LARGEST_POOLED = 1024;
constexpr std::size_t CLASS_COUNT = LARGEST_POOLED / GRANULE;
// A class's slabs double from the first to the last size, so a small world holds little memory
// while a big one gets slabs the size of a huge page: a walk over a tree of a hundred thousand
// bodies then misses the address translation cache on a few pages instead of thousands.
constexpr std::size_t CHUNK_BYTES = std::size_t{64} * 1024;
constexpr std::size_t LARGEST_SLAB = std::size_t{2} * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    std::array<FreeBlock*, CLASS_COUNT> free{};
    std::array<char*, CLASS_COUNT> next{};  // the unused rest of each class's newest slab
    std::array<char*, CLASS_COUNT> end{};
    std::array<std::size_t, CLASS_COUNT> slabBytes{};
    // Every aligned chunk of every slab, with the class of its blocks.
    std::unordered_map<std::uintptr_t, std::size_t> chunks;
};

// Never destroyed: Bullet objects owned by statics may be freed after every other static is gone.
Pools& ThePools() {
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }
std::size_t BlockBytes(std::size_t sizeClass) { return (sizeClass + 1) * GRANULE; }
std::uintptr_t ChunkOf(const void* block) { return reinterpret_cast<std::uintptr_t>(block) & ~(CHUNK_BYTES - 1); }

// Called with the pools locked.
bool AddSlab(Pools& pools, std::size_t sizeClass) {
    const std::size_t bytes = std::clamp(pools.slabBytes[sizeClass] * 2, CHUNK_BYTES, LARGEST_SLAB);
    char* slab = static_cast<char*>(std::aligned_alloc(bytes, bytes));
    if (!slab) return false;
    if (bytes == LARGEST_SLAB) madvise(slab, bytes, MADV_HUGEPAGE);
    for (std::size_t offset = 0; offset < bytes; offset += CHUNK_BYTES)
        pools.chunks.emplace(reinterpret_cast<std::uintptr_t>(slab + offset), sizeClass);
    pools.slabBytes[sizeClass] = bytes;
    pools.next[sizeClass] = slab;
    pools.end[sizeClass] = slab + bytes;
    return true;
}

// Called with the pools locked.
void* Take(Pools& pools, std::size_t sizeClass) {
    if (FreeBlock* reused = pools.free[sizeClass]) {
        pools.free[sizeClass] = reused->next;
        return reused;
    }
    const std::size_t bytes = BlockBytes(sizeClass);
    if (!pools.next[sizeClass] || pools.next[sizeClass] + bytes > pools.end[sizeClass])
        if (!AddSlab(pools, sizeClass)) return nullptr;
    void* block = pools.next[sizeClass];
    pools.next[sizeClass] += bytes;
    return block;
}

}  // namespace

void BulletMemory::Install() {
    // Under the address sanitizer Bullet's blocks stay on the heap, where its checks see each one.
#if !defined(__SANITIZE_ADDRESS__)
    btAlignedAllocSetCustom(&BulletMemory::Allocate, &BulletMemory::Free);
#endif
}

void* BulletMemory::Allocate(std::size_t size) {
    if (size == 0 || size > LARGEST_POOLED) return std::calloc(1, std::max<std::size_t>(size, 1));
    const std::size_t sizeClass = ClassOf(size);
    Pools& pools = ThePools();
    void* block = nullptr;
    {
        std::lock_guard lock(pools.mutex);
        block = Take(pools, sizeClass);
    }
    if (block) std::memset(block, 0, BlockBytes(sizeClass));
    return block;
}

void BulletMemory::Free(void* block) {
    if (!block) return;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    const auto chunk = pools.chunks.find(ChunkOf(block));
    if (chunk == pools.chunks.end()) {
        std::free(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[chunk->second];
    pools.free[chunk->second] = freed;
}

bool BulletMemory::Pooled(const void* block) {
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    return pools.chunks.contains(ChunkOf(block));
}

}  // namespace Vantoro::Engine
