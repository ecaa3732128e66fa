/*
 * Steps a Tweener by ticking the engine that owns it and checks the values it writes at known
 * times. Rig holds the engine, the tweener and one target, and its Move starts a tween that reads
 * and writes the target through callbacks. Time is counted in frames of 1/30 s, so 3 frames are
 * 0.1 s and 15 are 0.5 s. The tests cover curves, delays, time scale, the ways to stop a tween,
 * and callbacks that start another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweener.h"

namespace Vantoro::Engine {
namespace {

constexpr float FRAME = 1.0f / 30.0f;

struct Value : Component {
    float value = 0.0f;
};

struct Rig {
    Rig() {
        target = engine.CreateObject("Target").AddComponent<Value>();
        engine.Tick(FRAME);
    }
    // Both callbacks go through a Ref, not the raw pointer, and the first argument ties the tween
    // to its target. The returned reference lets the caller chain delay, curve and completion.
    Tween& Move(float to, float duration) {
        Ref<Value> ref(target);
        return tweener.To<float>(Ref<Object>(target), [ref] { return ref->value; },
                                 [ref](const float& v) { ref->value = v; }, to, duration);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    Engine engine;
    // Must be declared after engine, because members are initialised in that order and this one is
    // obtained from it.
    Tweener& tweener = Tweener::Of(engine);
    Value* target = nullptr;
};

TEST(Easing, EveryCurveRunsFromZeroToOneWithItsOwnShape) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The middle value tells the curves apart: InQuad is 0.5 squared, OutCubic is 1 - 0.125, and
    // InBounce is 1 - 0.765625. The two Back curves leave the range, one below 0 and one above 1.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},      {Ease::OutQuad, 0.75f},  {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},   {Ease::InOutCubic, 0.5f}, {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f}, {Ease::OutBounce, 0.765625f}, {Ease::InBounce, 0.234375f}, {Ease::InOutSine, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EaseProgress(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseProgress(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseProgress(c.ease, 2.0f), 1.0f) << "progress past the end is the end";
    }
}

TEST(Tweens, ReachTheirTargetAfterTheirDurationAndCallBackOnce) {
    Rig rig;
    int completions = 0;
    rig.Move(10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    rig.Frames(3);  // 0.1 s
    // 0.1 s of 0.5 s is a fifth of the way, and a fifth of 10 is 2. This holds only for the linear
    // curve, hence the explicit SetEase.
    EXPECT_NEAR(rig.target->value, 2.0f, 1e-4f);
    rig.Frames(12);  // 0.5 s
    EXPECT_FLOAT_EQ(rig.target->value, 10.0f);
    EXPECT_EQ(completions, 1);
    rig.Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rig.tweener.activeCount(), 0);
}

TEST(Tweens, WaitOutTheirDelayAndStartFromTheValueThen) {
    Rig rig;
    rig.Move(10.0f, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
    rig.Frames(3);  // 0.1 s, still waiting
    EXPECT_EQ(rig.target->value, 0.0f);
    rig.target->value = 4.0f;  // moved by something else while the tween waits
    rig.Frames(6);  // 0.3 s: halfway through the movement
    // The delay ended at 0.2 s and the start value was read then, not at creation. Half of the way
    // from 4 to 10 is 7, where a start from 0 would give 5.
    EXPECT_NEAR(rig.target->value, 7.0f, 1e-3f);
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.target->value, 10.0f);
}

TEST(Tweens, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    Rig rig;
    Value* other = rig.engine.CreateObject("Other").AddComponent<Value>();
    Ref<Value> ref(other);
    rig.Move(1.0f, 0.2f).SetUnscaled();
    rig.tweener.To<float>(Ref<Object>(other), [ref] { return ref->value; }, [ref](const float& v) { ref->value = v; },
                          1.0f, 0.2f);
    rig.engine.time().SetTimeScale(0.0f);
    // 0.333 s of real time, more than the 0.2 s the unscaled tween needs. Scaled time stands
    // still, so the other value has not moved.
    rig.Frames(10);
    EXPECT_FLOAT_EQ(rig.target->value, 1.0f);
    EXPECT_EQ(other->value, 0.0f);
    rig.engine.time().SetTimeScale(1.0f);
    rig.Frames(10);
    EXPECT_FLOAT_EQ(other->value, 1.0f);
}

TEST(Tweens, KillByTargetStopsOnlyThatTargetsTweens) {
    Rig rig;
    Value* other = rig.engine.CreateObject("Other").AddComponent<Value>();
    Ref<Value> ref(other);
    int completions = 0;
    rig.Move(10.0f, 1.0f).OnComplete([&] { ++completions; });
    rig.tweener.To<float>(Ref<Object>(other), [ref] { return ref->value; }, [ref](const float& v) { ref->value = v; },
                          5.0f, 0.1f);
    rig.Frames(1);
    const float stoppedAt = rig.target->value;
    // Returns how many tweens were stopped. The one on Other is left alone and reaches 5 below.
    EXPECT_EQ(rig.tweener.KillTarget(*rig.target), 1);
    rig.Frames(40);
    EXPECT_EQ(rig.target->value, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(other->value, 5.0f);
}

TEST(Tweens, KillWithCompleteJumpsToTheEndAndCallsBack) {
    Rig rig;
    int completions = 0;
    const TweenId id = rig.Move(10.0f, 1.0f).SetDelay(1.0f).OnComplete([&] { ++completions; }).id();
    // True asks for completion: the end value is written and the callback runs inside this call,
    // without a frame, even though the delay had not begun to run out.
    rig.tweener.Kill(id, true);
    EXPECT_FLOAT_EQ(rig.target->value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(rig.tweener.IsActive(id));
}

TEST(Tweens, KillAllStopsEveryTween) {
    Rig rig;
    int calls = 0;
    rig.Move(10.0f, 1.0f);
    // A null target ties the call to no object, and KillAll has to catch these tweens as well.
    rig.tweener.DelayedCall(nullptr, 0.1f, [&] { ++calls; });
    rig.tweener.FromTo(nullptr, 0.0f, 1.0f, 0.5f, [&](float) { ++calls; });
    rig.tweener.KillAll();
    rig.Frames(40);
    EXPECT_EQ(rig.target->value, 0.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rig.tweener.activeCount(), 0);
}

TEST(Tweens, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    Rig rig;
    int completions = 0;
    rig.Move(10.0f, 1.0f).OnComplete([&] { ++completions; });
    rig.Frames(2);
    // From the next frame on rig.target points at a destroyed component, so the checks below read
    // the callback count and the tweener instead of the value.
    rig.engine.Destroy(rig.target->sceneObject());
    rig.Frames(40);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(rig.tweener.activeCount(), 0);
}

TEST(Tweens, ChainsStartedFromCompletionCallbacksRunInTurn) {
    Rig rig;
    std::vector<std::string> journal;
    // Grow to 1.5 in 0.5 s, then back to 1 in the next 0.5 s.
    rig.target->value = 1.0f;
    rig.Move(1.5f, 0.5f).OnComplete([&] {
        journal.push_back("grown");
        // Starts the second tween from inside the first one's completion. It takes its start value
        // from the 1.5 just reached.
        rig.Move(1.0f, 0.5f).OnComplete([&] { journal.push_back("back"); });
    });
    rig.Frames(15);
    EXPECT_FLOAT_EQ(rig.target->value, 1.5f);
    // The way back needs 15 frames, so 16 leave one to spare.
    rig.Frames(16);
    EXPECT_FLOAT_EQ(rig.target->value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"grown", "back"}));
}

TEST(Tweens, DelayedCallsWaitTheirTime) {
    Rig rig;
    int calls = 0;
    rig.tweener.DelayedCall(Ref<Object>(rig.target), 0.25f, [&] { ++calls; });
    rig.Frames(7);  // 0.233 s
    EXPECT_EQ(calls, 0);
    // The eighth frame brings the time to 0.267 s, past the 0.25 s delay.
    rig.Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Vantoro::Engine
