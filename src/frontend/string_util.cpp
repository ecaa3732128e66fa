/*
 * Turns times and numbers into text independently of any locale setting. Each timer part is cut
 * from the same seconds value and then padded on its own.
 */
#include "frontend/string_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Vantoro::Frontend {
namespace {

// Truncation towards zero as an int; NaN reads 0 and huge values saturate instead of overflowing.
int TruncatedPart(float value) {
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    // The limits are compared as double because float cannot hold 2147483647 exactly; it would
    // round up to a value that overflows the cast.
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// At least two digits, the sign in front: 3 -> "03", -3 -> "-03", 123 -> "123".
std::string TwoDigits(int value) {
    // Widened first, since the lowest int has no positive counterpart in an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

int Minutes(float seconds) { return TruncatedPart(seconds / 60.0f); }
int Seconds(float seconds) { return TruncatedPart(std::fmod(seconds, 60.0f)); }
// 83.5 seconds gives 8350, and 50 is left after whole hundreds; with minute 1 and second 23 the
// timer reads "01:23:50".
int Hundredths(float seconds) { return TruncatedPart(std::fmod(seconds * 100.0f, 100.0f)); }

}  // namespace

std::string StringUtil::GetTimerPublic(float seconds) {
    return TwoDigits(Minutes(seconds)) + ":" + TwoDigits(Seconds(seconds)) + ":" + TwoDigits(Hundredths(seconds));
}

std::string StringUtil::GetTimerMmSs(float seconds) {
    return TwoDigits(Minutes(seconds)) + ":" + TwoDigits(Seconds(seconds));
}

std::string StringUtil::FloatToString(float value, int decimals) {
    // The largest float has 39 digits before the point, so with sign, point and 30 decimals it
    // needs 71 characters.
    char buffer[128];
    const int precision = std::clamp(decimals, 0, 30);
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return std::to_string(value);
    return std::string(buffer, result.ptr);
}

std::string StringUtil::GetMoney(int amount) { return std::to_string(amount); }

}  // namespace Vantoro::Frontend
