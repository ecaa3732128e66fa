#include <gtest/gtest.h>

#include <limits>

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
    EXPECT_EQ(table.version(), 3);
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_EQ(table.version(), 4);
}

TEST(SettingsTable, ChangeCountFromAFileWrapsAroundInsteadOfOverflowing) {
    SettingsTable table;
    table.setVersion(std::numeric_limits<std::int32_t>::max());
    table.Set("a", true);
    EXPECT_EQ(table.version(), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_EQ(table.version(), std::numeric_limits<std::int32_t>::min() + 1);
}

TEST(StoredShapes, BucketCountsAndListCapacitiesGrowAsTheRuntimeGrewThem) {
    const std::pair<std::size_t, std::int32_t> buckets[] = {{0, 3}, {2, 3}, {3, 7}, {5, 7}, {6, 17}, {12, 17}, {13, 37}, {26, 37}, {27, 89}};
    for (auto [entries, size] : buckets) EXPECT_EQ(LevelGraphWriter::HashtableSize(entries), size) << entries;
    const std::pair<std::size_t, std::size_t> capacities[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {2000, 2048}};
    for (auto [count, capacity] : capacities) EXPECT_EQ(LevelGraphWriter::ListCapacity(count), capacity) << count;
}

}  // namespace
}  // namespace Vantoro::Level
