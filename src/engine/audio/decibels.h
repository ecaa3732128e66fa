#pragma once
// Mixer levels are decibels; -80 dB and below is silence, not merely very quiet.
namespace Vantoro::Engine {

class Decibels {
public:
    static constexpr float SILENCE = -80.0f;

    static float ToGain(float decibels);
    // Gains at or below the silence level's gain read as SILENCE.
    static float FromGain(float gain);
};

}  // namespace Vantoro::Engine
