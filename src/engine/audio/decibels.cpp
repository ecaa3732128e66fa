/*
 * Converts between decibels and linear gain, -20 dB being 0.1; the negated comparisons send NaN to
 * silence as well.
 */
#include "engine/audio/decibels.h"

#include <cmath>

namespace Vantoro::Engine {

float Decibels::ToGain(float decibels) {
    if (!(decibels > SILENCE)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float Decibels::FromGain(float gain) {
    const float silenceGain = std::pow(10.0f, SILENCE / 20.0f);
    if (!(gain > silenceGain)) return SILENCE;
    return 20.0f * std::log10(gain);
}

}  // namespace Vantoro::Engine
