/*
 * Runs coroutines on a Host component and reads from its log when each of them was resumed.
 * StartRoutine runs the body up to its first wait before returning, and Tick then resumes it at
 * the point in the frame or the time that the wait names. The later tests cover how a routine
 * ends: by finishing, with its object, or through an exception in a routine it awaits.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "recorder.h"

namespace Vantoro::Engine {
namespace {
constexpr float FRAME = 1.0f / 30.0f;

class Host : public Component {
public:
    std::vector<std::string> log;
    // Waits n times, so it logs n frame entries and needs n resumes before it logs "done".
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(engine().time().frameCount()));
            co_await NextFrame{};
        }
        log.push_back("done");
    }
    // Has no end of its own and runs until it is stopped. The entry tells whether the engine was
    // inside a fixed step when the routine went on.
    Routine Steps() {
        for (;;) {
            log.push_back(engine().time().inFixedStep() ? "step" : "notstep");
            co_await NextFixedStep{};
        }
    }
    // Depends on LateUpdate setting lateSeen in the same frame. If the resume came earlier, the
    // log would say "before-late".
    Routine EndOfFrameOnce() {
        co_await EndOfFrame{};
        log.push_back(lateSeen ? "after-late" : "before-late");
    }
    Routine Scaled(float s) {
        co_await WaitSeconds{s};
        log.push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    bool lateSeen = false;
    void LateUpdate() override { lateSeen = true; }
};

TEST(Routines, RunToFirstAwaitAtStartThenOncePerFrame) {
    Engine engine;
    auto* host = engine.CreateObject("H").AddComponent<Host>();
    host->StartRoutine(host->Frames(2));
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame0"}));
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    // The first entry is written by StartRoutine before any frame has run, the second inside the
    // first Tick, when the counter still reads 0. The second Tick ends the loop.
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame0", "frame0", "done"}))
        << "the frame counter advances at the end of the frame";
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routines, FixedStepRoutinesResumeInsideEachStep) {
    Engine engine;
    auto* host = engine.CreateObject("H").AddComponent<Host>();
    host->StartRoutine(host->Steps());
    engine.Tick(FRAME);
    // The first entry comes from the start, outside any step. The 1/30 s frame then holds two 1/60
    // s steps, each resuming the routine once.
    EXPECT_EQ(host->log, (std::vector<std::string>{"notstep", "step", "step"}));
}

TEST(Routines, EndOfFrameResumesAfterLateUpdate) {
    Engine engine;
    auto* host = engine.CreateObject("H").AddComponent<Host>();
    host->StartRoutine(host->EndOfFrameOnce());
    engine.Tick(FRAME);
    EXPECT_EQ(host->log, (std::vector<std::string>{"after-late"}));
}

TEST(Routines, ScaledSecondsStallAtTimeScaleZeroWhileRealSecondsRun) {
    Engine engine;
    auto* host = engine.CreateObject("H").AddComponent<Host>();
    engine.time().SetTimeScale(0.0f);
    host->StartRoutine(host->Scaled(0.1f));
    host->StartRoutine(host->Real(0.1f));
    for (int i = 0; i < 2; ++i) engine.Tick(FRAME);
    EXPECT_TRUE(host->log.empty()) << "0.066 s have passed";
    // Four frames make 0.133 s of real time, clearly past the 0.1 s wait. Scaled time has not
    // moved at all, so the other wait still has its full 0.1 s ahead.
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
    engine.time().SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) engine.Tick(FRAME);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
    Engine engine;
    auto* host = engine.CreateObject("H").AddComponent<Host>();
    host->StartRoutine(host->Scaled(0.1f));  // three 1/30 s frames
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_TRUE(host->log.empty());
    // Three frames sum to 0.1 s only up to rounding. The extra millisecond brings the total to
    // 0.101 s, so the wait must be over in this frame.
    engine.Tick(FRAME + 0.001f);
    EXPECT_EQ(host->log.size(), 1u);
}

TEST(Routines, NestedRoutineRunsInsideItsCaller) {
    Engine engine;
    auto* host = engine.CreateObject("H").AddComponent<Host>();
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    engine.Tick(FRAME);
    // The caller goes on in the same frame in which the awaited routine ends, with no extra frame
    // between "child-end" and "parent-end".
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST(Routines, StopWithTheirComponentAndObjectButNotWhenDisabled) {
    Engine engine;
    SceneObject& object = engine.CreateObject("H");
    auto* host = object.AddComponent<Host>();
    host->StartRoutine(host->Frames(100));
    host->SetEnabled(false);
    engine.Tick(FRAME);
    EXPECT_EQ(host->log.size(), 2u) << "a disabled component's routine goes on";
    // Unlike disabling the component, deactivating the object ends the routine: nothing is logged
    // in the next frame and the running count drops to 0.
    object.SetActive(false);
    engine.Tick(FRAME);
    EXPECT_EQ(host->log.size(), 2u);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    // The object has to be active again before a routine can be started on it for the second half,
    // which ends the routine by destruction.
    object.SetActive(true);
    host->StartRoutine(host->Frames(100));
    engine.Destroy(object);
    engine.Tick(FRAME);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routines, InactiveObjectCannotStartRoutine) {
    Engine engine;
    SceneObject& object = engine.CreateObject("H");
    auto* host = object.AddComponent<Host>();
    object.SetActive(false);
    // An id of 0 means the start was refused. The body has not run even up to its first wait, so
    // the log stays empty.
    EXPECT_EQ(host->StartRoutine(host->Frames(3)), 0u);
    EXPECT_TRUE(host->log.empty());
}

TEST(Routines, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    struct SelfDestruct : Component {
        Routine Run() {
            co_await NextFrame{};
            // Destruction is deferred, so the routine survives this call and reaches its next
            // wait. The object goes at the end of the frame, and the second Tick must find nothing
            // to resume.
            engine().Destroy(sceneObject());
            co_await NextFrame{};
        }
    };
    Engine engine;
    auto* c = engine.CreateObject("H").AddComponent<SelfDestruct>();
    c->StartRoutine(c->Run());
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routines, NestedRoutineThatThrowsEndsItsCallerToo) {
    struct Thrower : Component {
        std::vector<std::string> log;
        Routine Failing() {
            co_await NextFrame{};
            throw std::runtime_error("broken");
        }
        Routine Caller() {
            co_await Failing();
            log.push_back("caller went on");
            co_await NextFrame{};
            log.push_back("caller resumed");
        }
    };
    Engine engine;
    auto* c = engine.CreateObject("H").AddComponent<Thrower>();
    const RoutineId id = c->StartRoutine(c->Caller());
    ASSERT_NE(id, 0u);
    // The exception is thrown in the first frame. Two more frames give a caller that wrongly went
    // on the time to write both its lines.
    for (int i = 0; i < 3; ++i) engine.Tick(FRAME);
    EXPECT_TRUE(c->log.empty()) << "the caller must not carry on as if its step had succeeded";
    EXPECT_FALSE(engine.routines().IsRunning(id));
}

}  // namespace
}  // namespace Vantoro::Engine
