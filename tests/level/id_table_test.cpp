// Stream ids of any value map to their objects once each, whether they sit in the direct arrays
// or the scattered table, and ids chosen to collide cost no more than any others.
#include <gtest/gtest.h>

#include <limits>

#include "level/nrbf/id_table.h"

namespace Vantoro::Level::Nrbf {
namespace {

TEST(IdTable, EveryKindOfIdIsFoundOnceAndRefusedTwice) {
    const std::int32_t ids[] = {1, 2, 3, -1, -2, 4096, 4097, 1000000, -5000000, std::numeric_limits<std::int32_t>::max(),
                                std::numeric_limits<std::int32_t>::min(), 70000};
    IdTable table;
    for (std::uint32_t i = 0; i < std::size(ids); ++i) EXPECT_TRUE(table.Insert(ids[i], i)) << ids[i];
    for (std::uint32_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(table.Find(ids[i]), i) << ids[i];
        EXPECT_FALSE(table.Insert(ids[i], 99)) << ids[i];
    }
    EXPECT_FALSE(table.Find(5).has_value());
    EXPECT_FALSE(table.Find(0).has_value());
    EXPECT_EQ(table.size(), std::size(ids));
}

TEST(IdTable, AnIdHashedBeforeTheDirectRangeReachedItIsStillADuplicate) {
    IdTable table;
    ASSERT_TRUE(table.Insert(20000, 7));  // beyond the direct range of an empty table: hashed
    for (std::int32_t id = 1; id <= 10000; ++id) ASSERT_TRUE(table.Insert(id, static_cast<std::uint32_t>(id)));
    EXPECT_FALSE(table.Insert(20000, 8)) << "the direct range now covers 20000, which was hashed";
    EXPECT_EQ(table.Find(20000), 7u);
}

TEST(IdTable, SettlingKeepsEveryIdAndEveryRefusal) {
    IdTable table;
    // Ids far ahead of the direct arrays are hashed; the later run of ids grows the arrays over
    // some of them, and settling moves those into the arrays.
    const std::int32_t early[] = {9000, 9500, -9000, 1000000};
    for (std::uint32_t i = 0; i < std::size(early); ++i) ASSERT_TRUE(table.Insert(early[i], 100 + i));
    for (std::int32_t id = 1; id <= 8500; ++id) ASSERT_TRUE(table.Insert(id, static_cast<std::uint32_t>(id)));
    for (std::int32_t id = -1; id >= -8300; --id) ASSERT_TRUE(table.Insert(id, static_cast<std::uint32_t>(10000 - id)));
    table.Settle();
    EXPECT_EQ(table.size(), std::size(early) + 8500 + 8300);
    for (std::uint32_t i = 0; i < std::size(early); ++i) {
        EXPECT_EQ(table.Find(early[i]), 100 + i) << early[i];
        EXPECT_FALSE(table.Insert(early[i], 1)) << early[i];
    }
    for (std::int32_t id = 1; id <= 8500; ++id) ASSERT_EQ(table.Find(id), static_cast<std::uint32_t>(id));
    EXPECT_FALSE(table.Find(9001).has_value());
    EXPECT_TRUE(table.Insert(9001, 5));
    EXPECT_EQ(table.Find(9001), 5u);
}

TEST(IdTable, IdsThatShareLowBitsAreStoredAndFound) {
    // Multiples of 2^20 all end in the same bits; a hash on the low bits would chain them.
    IdTable table;
    for (std::int32_t i = 1; i <= 2000; ++i) ASSERT_TRUE(table.Insert(i << 20, static_cast<std::uint32_t>(i)));
    for (std::int32_t i = 1; i <= 2000; ++i) ASSERT_EQ(table.Find(i << 20), static_cast<std::uint32_t>(i));
}

}  // namespace
}  // namespace Vantoro::Level::Nrbf
