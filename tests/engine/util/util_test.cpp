/*
 * Checks the list helpers for rotation, shuffling and random index choice. Generators are seeded
 * with fixed numbers, so a failure repeats on each run.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/util/list_functions.h"

namespace Vantoro::Engine {
namespace {

// One step left gives 2341, two steps right give 1234 and then 4123. Empty lists must pass through
// unchanged.
TEST(ListFunctions, MoveLeftAndRightRotateByOne) {
    std::vector<int> list{1, 2, 3, 4};
    ListFunctions::MoveLeft(list);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
    ListFunctions::MoveRight(list);
    ListFunctions::MoveRight(list);
    EXPECT_EQ(list, (std::vector<int>{4, 1, 2, 3}));
    std::vector<int> empty;
    ListFunctions::MoveLeft(empty);
    ListFunctions::MoveRight(empty);
    EXPECT_TRUE(empty.empty());
}

// No element may keep its place, which is impossible for a single element, so sizes start at 2.
// The set check shows that no value was duplicated or lost along the way.
TEST(ListFunctions, ShuffleMovesEveryElementAndIsReproducible) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        for (int size : {2, 3, 7, 40}) {
            std::vector<int> list(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) list[static_cast<std::size_t>(i)] = i;
            std::mt19937 random(seed);
            ListFunctions::Shuffle(list, random);
            for (int i = 0; i < size; ++i) ASSERT_NE(list[static_cast<std::size_t>(i)], i) << "seed " << seed;
            EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), static_cast<std::size_t>(size));

            std::vector<int> again(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) again[static_cast<std::size_t>(i)] = i;
            // A second generator with the same seed is needed because the first has already
            // advanced.
            std::mt19937 sameSeed(seed);
            ListFunctions::Shuffle(again, sameSeed);
            EXPECT_EQ(again, list);
        }
    }
}

// The bound is exclusive: 5 allows 0 to 4, and 500 draws have to produce all five.
TEST(ListFunctions, RandomIndexBelowStaysInRangeAndReachesEveryValue) {
    std::mt19937 random(7);
    std::set<std::size_t> seen;
    for (int draw = 0; draw < 500; ++draw) {
        const std::size_t index = ListFunctions::RandomIndexBelow(5, random);
        ASSERT_LT(index, 5u);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace Vantoro::Engine
