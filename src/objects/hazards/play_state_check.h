#pragma once
// When a hazard may act: in play while the world runs, and in the editor only during its gravity
// test. A frozen world (before the first throttle, paused) ignores every hazard.
namespace Vantoro::Objects {

class PlayStateCheck {
public:
    static bool Passes();
    // A layer mask holds one bit per physics layer (bit 9 for layer 9).
    static bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0; }
};

}  // namespace Vantoro::Objects
