#pragma once
// One running tween: waits out its delay, reads its start value, then drives an eased progress
// from 0 to 1 over its duration. What the progress changes is given by the Starter, so the tween
// layer knows nothing about widgets; the target is only the key for kill-by-target and the
// guard that stops the tween once that object is gone.
#include <cstdint>
#include <functional>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace Vantoro::Engine {

using TweenId = std::uint64_t;

class Tween {
public:
    using Applier = std::function<void(float easedProgress)>;
    // Runs once, when the delay has passed: reads the start value and returns what applies progress.
    using Starter = std::function<Applier()>;

    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    Tween(TweenId id, Ref<Object> target, float duration, Starter starter);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Unscaled tweens run on real frame time, so menus still move at time scale 0.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);

    TweenId id() const { return id_; }
    bool hasTarget() const { return hasTarget_; }
    bool IsTarget(const Object& object) const { return hasTarget_ && target_.handle() == object.handle(); }
    bool finished() const { return finished_; }

    void Advance(float scaledDt, float unscaledDt);
    // Jumps to the end value and runs the completion callback.
    void Complete();
    // Stops where it is; the completion callback does not run.
    void Kill() { finished_ = true; }

private:
    bool TargetLost() const { return hasTarget_ && !target_; }
    void Apply(float linearProgress);
    void Finish();

    TweenId id_;
    Ref<Object> target_;
    bool hasTarget_;
    float duration_;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = DEFAULT_EASE;
    bool unscaled_ = false;
    bool finished_ = false;
    Starter starter_;
    Applier applier_;
    std::function<void()> onComplete_;
};

}  // namespace Vantoro::Engine
