#pragma once
// One-shot calls back into a component at the two points of the frame where routines resume
// (with the routines waiting for the next frame, and at the end of the frame), without a coroutine
// frame: for timers that run on many pooled objects and must not allocate once warm. A call asked
// for during its own pass waits for the next one, as a routine would; a component that is gone by
// then is skipped.
#include <vector>

#include "engine/scene/ref.h"

namespace Vantoro::Engine {

class Component;

enum class FrameCallPoint { NextFrame, EndOfFrame };

class FrameCalls {
public:
    void Request(Component& component, FrameCallPoint point);
    // Called by the frame loop.
    void Run(FrameCallPoint point);

private:
    struct Queue {
        std::vector<Ref<Component>> waiting;
        std::vector<Ref<Component>> running;  // kept apart so requests made during the pass wait
    };
    Queue& QueueFor(FrameCallPoint point) { return point == FrameCallPoint::NextFrame ? nextFrame_ : endOfFrame_; }

    Queue nextFrame_;
    Queue endOfFrame_;
};

}  // namespace Vantoro::Engine
