#pragma once
// Where Bullet's memory comes from. Its small blocks (broadphase tree nodes and proxies, shapes,
// bodies, their arrays) are served from pools of like-sized blocks instead of the general heap:
// a level of thousands of bodies keeps its broadphase tree in dense memory, so the walks every
// insertion, removal and query makes stay in cache, and the memory objects give back on destruction
// is kept for the next ones instead of being returned to the system and faulted in again.
#include <cstddef>

namespace Vantoro::Engine {

class BulletMemory {
public:
    // Routes Bullet's allocations through the pools from now on (not under the address sanitizer);
    // safe to call again. Blocks Bullet took from the heap before go back to it.
    static void Install();

    // The allocation functions Bullet is given; blocks come zeroed, as Bullet's own give them.
    static void* Allocate(std::size_t size);
    static void Free(void* block);
    // Whether a block came from the pools (for the tests).
    static bool Pooled(const void* block);
};

}  // namespace Vantoro::Engine
