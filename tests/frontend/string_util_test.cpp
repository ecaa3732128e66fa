/*
 * Pins the exact texts StringUtil gives for timers, decimals and money, with edge cases such as
 * negative times, NaN and a negative number of decimals.
 */
#include <limits>

#include <gtest/gtest.h>

#include "frontend/string_util.h"

namespace Vantoro::Frontend {
namespace {

struct TimerCase {
    float seconds;
    const char* timerPublic;
    const char* mmSs;
};

// Each part is cut toward zero and keeps its own sign: -125.25 gives -2 minutes, -5 seconds and
// -25 hundredths. The fractions are exact in binary, so no rounding blurs the hundredths.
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

// Converting NaN or 1e30 straight to int is undefined in C++. NaN must read as zero and the
// minutes must stop at 2147483647; the first 11 characters are those ten digits and the colon.
TEST(StringUtil, TimerOfANonNumberDoesNotOverflow) {
    EXPECT_EQ(StringUtil::GetTimerPublic(std::numeric_limits<float>::quiet_NaN()), "00:00:00");
    EXPECT_EQ(StringUtil::GetTimerMmSs(1e30f).substr(0, 11), "2147483647:");
}

TEST(StringUtil, FloatAndMoneyTexts) {
    EXPECT_EQ(StringUtil::FloatToString(3.14159f, 2), "3.14");
    EXPECT_EQ(StringUtil::FloatToString(2.5f, 0), "2");   // exact halves round to even
    EXPECT_EQ(StringUtil::FloatToString(0.125f, 3), "0.125");
    EXPECT_EQ(StringUtil::FloatToString(-1.5f, 1), "-1.5");
    EXPECT_EQ(StringUtil::FloatToString(7.0f, -2), "7");
    EXPECT_EQ(StringUtil::GetMoney(1500), "1500");
    EXPECT_EQ(StringUtil::GetMoney(-20), "-20");
}

}  // namespace
}  // namespace Vantoro::Frontend
