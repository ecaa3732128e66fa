/*
 * Checks a table of typed settings together with the growth rules that fix its stored bucket count
 * and change count. Set stores a value with its type, Get and GetOr hand it back only as that
 * type, and entries stay in the order they were first set. Each Set, each successful Remove and
 * each bucket growth moves the change count, so the tests compare exact numbers. The bucket counts
 * the graph writer derives from the number of entries agree with those the table reaches by
 * growing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "level/hashtable_growth.h"
#include "level/level_graph_writer.h"
#include "level/settings_table.h"

namespace Vantoro::Level {
namespace {

TEST(SettingsTable, ReadsBackWithTheTypeItWasWrittenWith) {
    SettingsTable table;
    table.Set("speed", 1.5f);
    table.Set("count", std::int32_t{3});
    EXPECT_EQ(table.Get<float>("speed"), 1.5f);
    EXPECT_EQ(table.GetOr<std::int32_t>("count", 0), 3);
    EXPECT_EQ(table.GetOr<bool>("absent", true), true);
    EXPECT_THROW(table.Get<std::int32_t>("speed"), SettingsTypeError);
    // The fallback serves only an absent key; a key of another type throws even here.
    EXPECT_THROW(table.GetOr<float>("count", 0.0f), SettingsTypeError);
    EXPECT_THROW(table.Get<bool>("absent"), SettingsTypeError);
    try {
        table.Get<bool>("speed");
    } catch (const SettingsTypeError& error) {
        EXPECT_STREQ(error.what(), "settings key \"speed\" holds Single, read as Boolean");
    }
}

TEST(SettingsTable, ReplacingKeepsTheEntryInPlaceAndCountsChanges) {
    SettingsTable table;
    table.Set("a", true);
    table.Set("b", false);
    table.Set("a", 2.0f);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.entries()[0].first, "a");
    EXPECT_EQ(table.Get<float>("a"), 2.0f);
    // Replacing counts like adding, so three Sets give 3. Two keys fit the first 3 buckets, so no
    // growth is counted.
    EXPECT_EQ(table.version(), 3);
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_EQ(table.version(), 4);
}

TEST(SettingsTable, ChangeCountFromAFileWrapsAroundInsteadOfOverflowing) {
    SettingsTable table;
    table.setVersion(std::numeric_limits<std::int32_t>::max());
    // The next change steps past the largest Int32, where a plain signed increment is undefined in
    // C++.
    table.Set("a", true);
    EXPECT_EQ(table.version(), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_EQ(table.version(), std::numeric_limits<std::int32_t>::min() + 1);
}

TEST(SettingsTable, ANewTableCountsEachBucketGrowthAsAChange) {
    struct Case {
        int keys;
        std::int32_t version;
        std::int32_t hashSize;
    };
    // The version is the number of keys plus the growths so far. With 13 keys the buckets went 3,
    // 7, 17, 37, at the 3rd, 6th and 13th key, so 13 + 3 = 16.
    const Case cases[] = {{0, 0, 3},   {1, 1, 3},   {2, 2, 3},    {3, 4, 7},     {4, 5, 7},    {5, 6, 7},
                          {6, 8, 17},  {7, 9, 17},  {12, 14, 17}, {13, 16, 37},  {17, 20, 37}, {26, 29, 37},
                          {27, 31, 89}, {64, 68, 89}, {65, 70, 197}, {100, 105, 197}, {142, 148, 431}};
    for (const Case& c : cases) {
        SettingsTable table;
        for (int k = 0; k < c.keys; ++k) table.Set("key" + std::to_string(k), true);
        EXPECT_EQ(table.version(), c.version) << c.keys << " keys";
        EXPECT_EQ(table.hashSize(), c.hashSize) << c.keys << " keys";
    }
}

TEST(SettingsTable, BucketCountsPastThePrimeTableAreFoundByTrial) {
    // After the runtime's last tabled prime its bucket counts are the first prime at least twice
    // the size that is not one more than a multiple of 101.
    EXPECT_EQ(HashtableGrowth::Grown(3), 7);
    // Twice 197 is 394 and the next prime is 397, so 431 shows that tabled sizes come first.
    EXPECT_EQ(HashtableGrowth::Grown(197), 431);
    // Twice the size is 11998942, and the search goes on to 11998949.
    EXPECT_EQ(HashtableGrowth::Grown(5999471), 11998949);
    // 197 buckets hold 141 keys, which is why 142 keys give 431 buckets above.
    EXPECT_EQ(HashtableGrowth::LoadSize(197), 141);
}

TEST(SettingsTable, ManyKeysAreFoundAndReplacedInPlace) {
    SettingsTable table;
    for (int k = 0; k < 5000; ++k) table.Set("k" + std::to_string(k), k);
    table.Set("k4321", true);
    EXPECT_TRUE(table.Remove("k17"));
    ASSERT_EQ(table.size(), 4999u);
    EXPECT_EQ(table.Get<bool>("k4321"), true);
    EXPECT_EQ(table.Get<std::int32_t>("k4999"), 4999);
    EXPECT_FALSE(table.Has("k17"));
    // Removing k17 moves each later entry down one place, so lookups must follow the new
    // positions.
    EXPECT_EQ(table.entries()[17].first, "k18") << "removing keeps the others in order";
    EXPECT_EQ(table.Get<std::int32_t>("k18"), 18) << "entries after the removed one are still found";
}

TEST(StoredShapes, BucketCountsAndListCapacitiesGrowAsTheRuntimeGrewThem) {
    const std::pair<std::size_t, std::int32_t> buckets[] = {{0, 3}, {2, 3}, {3, 7}, {5, 7}, {6, 17}, {12, 17}, {13, 37}, {26, 37}, {27, 89}};
    for (auto [entries, size] : buckets) EXPECT_EQ(LevelGraphWriter::HashtableSize(entries), size) << entries;
    // Capacity starts at 4 and doubles until the count fits: 9 entries go 4, 8, 16. An empty list
    // keeps 0.
    const std::pair<std::size_t, std::size_t> capacities[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {2000, 2048}};
    for (auto [count, capacity] : capacities) EXPECT_EQ(LevelGraphWriter::ListCapacity(count), capacity) << count;
}

}  // namespace
}  // namespace Vantoro::Level
