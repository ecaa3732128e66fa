#pragma once
// Easing curves for tweens: each maps linear progress 0..1 to eased progress, 0 at 0 and 1 at 1.
// The back curves overshoot (below 0 or above 1) on purpose.
namespace Vantoro::Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutSine,
};

// Progress outside 0..1 is clamped first.
float EaseProgress(Ease ease, float t);

}  // namespace Vantoro::Engine
