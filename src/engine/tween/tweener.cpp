/*
 * Owns the running tweens, steps them once per LateFrame and then drops the finished ones. The
 * factories all go through Start, which appends a tween and returns a reference to configure.
 * Killing or completing only marks a tween as finished; the vector shrinks in RemoveFinished
 * alone, after the loop, so indices stay valid while completion callbacks add tweens.
 */
#include "engine/tween/tweener.h"

#include <algorithm>
#include <utility>

#include "engine/scene/engine.h"

namespace Vantoro::Engine {

Tweener& Tweener::Of(Engine& engine) {
    if (auto* tweener = engine.GetSubsystem<Tweener>()) return *tweener;
    return engine.AddSubsystem(std::make_unique<Tweener>());
}

Tween& Tweener::Start(Ref<Object> target, float duration, Tween::Starter starter) {
    // Held by pointer, so the returned reference stays good when the vector grows.
    tweens_.push_back(std::make_unique<Tween>(nextId_++, target, duration, std::move(starter)));
    return *tweens_.back();
}

Tween& Tweener::FromTo(Ref<Object> target, float from, float to, float duration, std::function<void(float)> setter) {
    return Start(target, duration, [from, to, setter = std::move(setter)]() -> Tween::Applier {
        // Returns the exact end value at 1, where from + (to - from) could be off by rounding.
        return [from, to, setter](float p) { setter(p == 1.0f ? to : from + (to - from) * p); };
    });
}

Tween& Tweener::DelayedCall(Ref<Object> target, float delay, std::function<void()> callback) {
    // With no duration, progress is 1 as soon as the delay has passed; with no starter there is
    // nothing to apply, so only the callback runs.
    return Start(target, 0.0f, nullptr).SetDelay(delay).OnComplete(std::move(callback));
}

Tween* Tweener::Find(TweenId id) const {
    // Finished tweens stay in the list until the next removal, so they are skipped here.
    for (auto& tween : tweens_)
        if (tween->id() == id && !tween->finished()) return tween.get();
    return nullptr;
}

bool Tweener::IsActive(TweenId id) const { return Find(id) != nullptr; }

int Tweener::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished(); }));
}

void Tweener::Kill(TweenId id, bool complete) {
    Tween* tween = Find(id);
    if (!tween) return;
    if (complete)
        tween->Complete();
    else
        tween->Kill();
}

int Tweener::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // By index: a completion callback may start new tweens, which must survive this call.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.finished() || !tween.IsTarget(target)) continue;
        ++killed;
        if (complete)
            tween.Complete();
        else
            tween.Kill();
    }
    return killed;
}

void Tweener::KillAll() {
    // No completion callback runs, unlike a kill with complete set.
    for (auto& tween : tweens_) tween->Kill();
}

void Tweener::LateFrame(float dt, float unscaledDt) {
    // Tweens started by a completion callback wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) tweens_[i]->Advance(dt, unscaledDt);
    RemoveFinished();
}

void Tweener::OnSceneUnloading() {
    for (auto& tween : tweens_)
        if (!tween->hasTarget()) tween->Kill();
}

void Tweener::RemoveFinished() {
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished(); });
}

}  // namespace Vantoro::Engine
