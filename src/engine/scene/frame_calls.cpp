#include "engine/scene/frame_calls.h"

#include "engine/scene/component.h"

namespace Vantoro::Engine {

void FrameCalls::Request(Component& component, FrameCallPoint point) { QueueFor(point).waiting.emplace_back(&component); }

void FrameCalls::Run(FrameCallPoint point) {
    Queue& queue = QueueFor(point);
    // Swapping keeps both lists' storage, so a warm frame allocates nothing.
    queue.running.swap(queue.waiting);
    for (const auto& ref : queue.running)
        if (Component* c = ref.get(); c && !c->destroyed()) c->OnFrameCall(point);
    queue.running.clear();
}

}  // namespace Vantoro::Engine
