/*
 * Checks the memory BulletMemory hands out: blocks must be aligned, zeroed and apart, and must go
 * back to the pool or heap they came from. The first test goes through Bullet's own btAlignedAlloc
 * and btAlignedFree, the others call BulletMemory directly. The fixture installs the pools before
 * each test, so that Bullet's calls reach them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/bullet_memory.h"

namespace Vantoro::Engine {
namespace {

class BulletMemoryTest : public ::testing::Test {
protected:
    // Runs before each test, so Install is called repeatedly when the tests share a process.
    void SetUp() override { BulletMemory::Install(); }
};

TEST_F(BulletMemoryTest, BlocksAreAlignedZeroedAndApartWhateverTheirSize) {
    struct Case {
        std::size_t size;
        int alignment;
    };
    // Tree nodes and proxies, a body, the largest pooled block, one past it, a large array.
    const Case cases[] = {{1, 16}, {56, 16}, {80, 16}, {700, 16}, {1024 - 8 - 15, 16}, {1024, 16}, {64, 64}, {5000, 16}};
    // 1024 - 8 - 15 is 1001, so a request padded by 8 and 15 bytes comes to exactly 1024.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 300; ++i) {
            auto* block = static_cast<unsigned char*>(btAlignedAlloc(c.size, c.alignment));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u);
            // Has to come before the fill below; later cases may get memory that earlier ones
            // filled and freed.
            EXPECT_TRUE(std::all_of(block, block + c.size, [](unsigned char b) { return b == 0; }));
            std::memset(block, i & 0xff, c.size);
            blocks.push_back(block);
        }
        // Filled one after the other: a block that overlapped another would have lost its pattern.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const unsigned char expected = static_cast<unsigned char>(i & 0xff);
            EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + c.size, [&](unsigned char b) { return b == expected; }));
        }
        for (unsigned char* block : blocks) btAlignedFree(block);
    }
}

TEST_F(BulletMemoryTest, BlocksUpToTheLargestPooledSizeComeFromThePools) {
    const std::pair<std::size_t, bool> cases[] = {{1, true}, {79, true}, {1024, true}, {1025, false}, {70000, false}};
    for (const auto& [size, pooled] : cases) {
        SCOPED_TRACE(size);
        void* block = BulletMemory::Allocate(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(BulletMemory::Pooled(block), pooled);
        BulletMemory::Free(block);
    }
}

TEST_F(BulletMemoryTest, AFreedBlockIsReusedAndComesBackZeroed) {
    void* first = BulletMemory::Allocate(48);
    // Dirties the block, so the zero check below cannot pass merely because the memory was never
    // written.
    std::memset(first, 0xab, 48);
    BulletMemory::Free(first);
    auto* again = static_cast<unsigned char*>(BulletMemory::Allocate(48));
    EXPECT_EQ(again, first) << "the block a body left is the next body's";
    EXPECT_TRUE(std::all_of(again, again + 48, [](unsigned char b) { return b == 0; }));
    BulletMemory::Free(again);
}

TEST_F(BulletMemoryTest, ABlockFromTheHeapGoesBackToTheHeap) {
    // Bullet's blocks taken before the pools were installed are freed through them.
    void* heap = std::calloc(1, 64);
    ASSERT_FALSE(BulletMemory::Pooled(heap));
    // Free gets only the pointer, so it must work out by itself where the block belongs.
    BulletMemory::Free(heap);
    BulletMemory::Free(nullptr);
}

TEST_F(BulletMemoryTest, ManyBlocksOfOneSizeSpanSlabsOfGrowingSize) {
    // As many tree nodes as a world of some ten thousand bodies: past the first slabs, into the
    // largest ones.
    std::vector<std::uintptr_t*> blocks;
    for (std::uintptr_t i = 0; i < 40000; ++i) {
        auto* block = static_cast<std::uintptr_t*>(BulletMemory::Allocate(96));
        ASSERT_NE(block, nullptr);
        *block = i;
        blocks.push_back(block);
    }
    // A block still holds its own index only if no later one was laid over it.
    for (std::uintptr_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(*blocks[i], i);
        ASSERT_TRUE(BulletMemory::Pooled(blocks[i]));
    }
    // Sorting puts equal addresses side by side for adjacent_find; it must follow the loop above,
    // which relies on allocation order.
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end()) << "no block handed out twice";
    for (std::uintptr_t* block : blocks) BulletMemory::Free(block);
}

}  // namespace
}  // namespace Vantoro::Engine
