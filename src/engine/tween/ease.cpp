#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Vantoro::Engine {
namespace {

// The usual overshoot of the back curves: about 10 % past the target.
constexpr float BACK_OVERSHOOT = 1.70158f;

float InBack(float t) { return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT); }

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Ease-in-out built from an ease-in curve: the first half eases in, the second mirrors it.
template <typename In>
float InOut(float t, In in) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float EaseProgress(Ease ease, float t) {
    // The ends are exact, so a finished tween lands on its target value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return quad(t);
        case Ease::OutQuad: return 1.0f - quad(1.0f - t);
        case Ease::InOutQuad: return InOut(t, quad);
        case Ease::InCubic: return cubic(t);
        case Ease::OutCubic: return 1.0f - cubic(1.0f - t);
        case Ease::InOutCubic: return InOut(t, cubic);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1.0f - InBack(1.0f - t);
        case Ease::InOutBack: return InOut(t, InBack);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    }
    return t;
}

}  // namespace Vantoro::Engine
