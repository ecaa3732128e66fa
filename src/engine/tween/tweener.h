#pragma once
// The engine's tween runner: every tween advances once per frame after the late updates, on
// scaled or unscaled time. The Tween& a factory returns is for configuring it right away; keep
// its id() to ask about it or kill it later.
//
// Tweens stop by themselves once their target object is destroyed. A tween made without a target
// cannot know whether what its setter touches still exists, so a full scene load kills those.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/subsystem.h"
#include "engine/tween/tween.h"

namespace Vantoro::Engine {

class Engine;

class Tweener : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Tweens; }
    // The engine's tweener, added on first use.
    static Tweener& Of(Engine& engine);

    Tween& Start(Ref<Object> target, float duration, Tween::Starter starter);

    // Drives a value from whatever `getter` reads when the delay ends to `to`.
    template <typename T>
    Tween& To(Ref<Object> target, std::function<T()> getter, std::function<void(const T&)> setter, T to,
              float duration) {
        return Start(target, duration, [getter = std::move(getter), setter = std::move(setter), to]() -> Tween::Applier {
            const T from = getter();
            return [from, to, setter](float p) { setter(p == 1.0f ? to : from + (to - from) * p); };
        });
    }
    Tween& FromTo(Ref<Object> target, float from, float to, float duration, std::function<void(float)> setter);
    // Runs `callback` after `delay` seconds, unless the target is gone by then.
    Tween& DelayedCall(Ref<Object> target, float delay, std::function<void()> callback);

    bool IsActive(TweenId id) const;
    int activeCount() const;
    void Kill(TweenId id, bool complete = false);
    // Every tween of the target; with `complete` they jump to their end and call back first.
    int KillTarget(const Object& target, bool complete = false);
    void KillAll();

    void LateFrame(float dt, float unscaledDt) override;
    void OnSceneUnloading() override;

private:
    Tween* Find(TweenId id) const;
    void RemoveFinished();

    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace Vantoro::Engine
