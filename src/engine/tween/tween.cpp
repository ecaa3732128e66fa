#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

namespace Vantoro::Engine {

Tween::Tween(TweenId id, Ref<Object> target, float duration, Starter starter)
    : id_(id),
      target_(target),
      hasTarget_(static_cast<bool>(target)),
      duration_(std::max(duration, 0.0f)),
      starter_(std::move(starter)) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::Advance(float scaledDt, float unscaledDt) {
    if (finished_) return;
    if (TargetLost()) {
        Kill();
        return;
    }
    elapsed_ += unscaled_ ? unscaledDt : scaledDt;
    if (elapsed_ < delay_) return;
    const float progress = duration_ > 0.0f ? (elapsed_ - delay_) / duration_ : 1.0f;
    Apply(progress);
    if (progress >= 1.0f) Finish();
}

void Tween::Complete() {
    if (finished_) return;
    if (TargetLost()) {
        Kill();
        return;
    }
    Apply(1.0f);
    Finish();
}

void Tween::Apply(float linearProgress) {
    // The start value is read when the delay ends, not when the tween is made: a panel told to
    // slide in after 0.25 s slides from wherever it is by then.
    if (!applier_ && starter_) applier_ = starter_();
    if (applier_) applier_(EaseProgress(ease_, linearProgress));
}

void Tween::Finish() {
    finished_ = true;
    if (auto callback = std::exchange(onComplete_, nullptr)) callback();
}

}  // namespace Vantoro::Engine
