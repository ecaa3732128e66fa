#pragma once
// Texts shown to the player for times and amounts.
#include <string>

namespace Vantoro::Frontend {

class StringUtil {
public:
    // "mm:ss:hh" from truncated minutes, seconds and hundredths. Each part keeps its own sign, so a
    // negative time (flip bonuses can take the timer below zero) reads e.g. "-01:-01:-50".
    static std::string GetTimerPublic(float seconds);
    // "mm:ss" from the same minutes and seconds.
    static std::string GetTimerMmSs(float seconds);
    // `value` with `decimals` digits after the point (never fewer than 0).
    static std::string FloatToString(float value, int decimals);
    static std::string GetMoney(int amount);
};

}  // namespace Vantoro::Frontend
