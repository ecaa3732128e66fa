/*
 * Checks the text formatting of times, floats and money, and the list helpers for rotation,
 * shuffling and random index choice. The timer cases run from a table through both timer formats.
 * Random tests use fixed seeds, so their results repeat.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/util/list_functions.h"
#include "engine/util/string_util.h"

namespace Vantoro::Engine {
namespace {

// One time in seconds with its expected text in both formats: minutes, seconds and hundredths, and
// minutes with seconds.
struct TimerCase {
    float seconds;
    const char* timerPublic;
    const char* mmSs;
};

// Each part is cut towards zero and carries its own sign: -61.5 gives -1 minute, -1 second and -50
// hundredths. Minutes do not roll over into hours, so 3725.25 reads 62:05:25. At -0.5 the short
// format has no part left to show the sign and reads 00:00.
TEST(StringUtil, TimerTextsFollowTruncatedPartsIncludingNegativeTimes) {
    const TimerCase cases[] = {
        {0.0f, "00:00:00", "00:00"},
        {61.5f, "01:01:50", "01:01"},
        {59.75f, "00:59:75", "00:59"},
        {3725.25f, "62:05:25", "62:05"},
        {6000.0f, "100:00:00", "100:00"},
        {-0.5f, "00:00:-50", "00:00"},
        {-3.0f, "00:-03:00", "00:-03"},
        {-61.5f, "-01:-01:-50", "-01:-01"},
        {-125.25f, "-02:-05:-25", "-02:-05"},
    };
    for (const TimerCase& c : cases) {
        EXPECT_EQ(StringUtil::GetTimerPublic(c.seconds), c.timerPublic) << c.seconds;
        EXPECT_EQ(StringUtil::GetTimerMmSs(c.seconds), c.mmSs) << c.seconds;
    }
}

TEST(StringUtil, TimerOfANonNumberDoesNotOverflow) {
    EXPECT_EQ(StringUtil::GetTimerPublic(std::numeric_limits<float>::quiet_NaN()), "00:00:00");
    // The minutes stop at the largest 32-bit int. Its ten digits and the colon make the 11
    // characters compared; the seconds after them are left open.
    EXPECT_EQ(StringUtil::GetTimerMmSs(1e30f).substr(0, 11), "2147483647:");
}

TEST(StringUtil, FloatAndMoneyTexts) {
    EXPECT_EQ(StringUtil::FloatToString(3.14159f, 2), "3.14");
    EXPECT_EQ(StringUtil::FloatToString(2.5f, 0), "2");   // exact halves round to even
    EXPECT_EQ(StringUtil::FloatToString(0.125f, 3), "0.125");
    EXPECT_EQ(StringUtil::FloatToString(-1.5f, 1), "-1.5");
    // A negative number of decimals counts as zero.
    EXPECT_EQ(StringUtil::FloatToString(7.0f, -2), "7");
    EXPECT_EQ(StringUtil::GetMoney(1500), "1500");
    EXPECT_EQ(StringUtil::GetMoney(-20), "-20");
}

// Left and right are inverses: the first right step restores 1234, the second brings the 4 to the
// front.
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

TEST(ListFunctions, ShuffleMovesEveryElementAndIsReproducible) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        for (int size : {2, 3, 7, 40}) {
            std::vector<int> list(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) list[static_cast<std::size_t>(i)] = i;
            std::mt19937 random(seed);
            ListFunctions::Shuffle(list, random);
            // Stronger than a plain shuffle, which may leave elements where they were; here each
            // value equals its starting index, so a match means it did not move.
            for (int i = 0; i < size; ++i) ASSERT_NE(list[static_cast<std::size_t>(i)], i) << "seed " << seed;
            EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), static_cast<std::size_t>(size));

            std::vector<int> again(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) again[static_cast<std::size_t>(i)] = i;
            std::mt19937 sameSeed(seed);
            ListFunctions::Shuffle(again, sameSeed);
            EXPECT_EQ(again, list);
        }
    }
}

// With the seed fixed, the 500 draws are the same on each run, so reaching all five values does
// not depend on luck.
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
