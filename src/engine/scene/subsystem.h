#pragma once
// An engine service driven by the frame loop (physics, rendering, audio, tweens, the window).
// Each hook runs at one point of the frame; a subsystem implements only the ones it needs.
#include "engine/scene/frame_order.h"

namespace Vantoro::Engine {

class Component;
class SceneObject;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Its place among the subsystems in every phase of the frame.
    virtual SubsystemSlot slot() const { return SubsystemSlot::Game; }
    // Before input is read: window events, input replay.
    virtual void PollEvents() {}
    // After this frame's input is read, before any update: the interface takes its pointers here,
    // so gameplay updates already know whether a press belongs to a widget.
    virtual void AfterInput() {}
    // One physics step, after the per-step updates and step routines.
    virtual void FixedStep(float dt) {}
    // After all late updates: tweens, audio listener, particles.
    virtual void LateFrame(float dt, float unscaledDt) {}
    virtual void Render() {}
    // A component or object is about to be freed; drop anything that points at it.
    virtual void OnComponentDestroyed(Component& component) {}
    virtual void OnObjectDestroyed(SceneObject& object) {}
    // A single scene load is about to unload everything that is not persistent.
    virtual void OnSceneUnloading() {}
};

}  // namespace Vantoro::Engine
