#pragma once
// Behaviour attached to a scene object. Lifecycle, in order:
//   Awake      once, when the component first exists on an object active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first frame (or fixed step) update
//   FixedUpdate / Update / LateUpdate   while active and enabled
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, when the destruction takes effect: at the end of the frame for Destroy, at
//              once for DestroyImmediate (only after Awake)
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/frame_calls.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/time/routine_scheduler.h"

namespace Vantoro::Engine {

class SceneObject;
class Transform;
class Engine;
class Collision;
class Collider;

// The three update calls of a frame, each with its list in the engine.
enum class UpdateCall : std::uint8_t { Fixed, Frame, Late };
inline constexpr std::size_t UPDATE_CALL_COUNT = 3;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool destroyed() const { return destroyPending_; }

    template <typename T>
    T* GetComponent() const;

    // Routines stop when the component is destroyed or its object leaves the active hierarchy;
    // disabling the component alone lets them run on.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The registered type name ("Rigidbody", "LevelObjectSettings"); empty for unregistered types.
    virtual std::string_view TypeName() const { return {}; }

    // Physics callbacks: delivered after each physics step to the components of the object that
    // owns the collider and of the object that owns the body.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // Rendering callbacks for components that care whether a camera sees their object.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // A call asked for through Engine::frameCalls().
    virtual void OnFrameCall(FrameCallPoint point) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Meeting one of these base versions tells the engine that the class does nothing there: the
    // component leaves that call's list, and a frame costs only what has something to do in it.
    virtual void FixedUpdate() { NothingIn(UpdateCall::Fixed); }
    virtual void Update() { NothingIn(UpdateCall::Frame); }
    virtual void LateUpdate() { NothingIn(UpdateCall::Late); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;

    static std::uint8_t Bit(UpdateCall call) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(call)); }
    void NothingIn(UpdateCall call) { emptyUpdates_ |= Bit(call); }

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyPending_ = false;
    bool ownsRoutines_ = false;  // started a routine at some point, so destruction must stop them
    std::size_t updateSlot_ = 0;  // index in the engine's list of every component
    std::size_t startSlot_ = 0;   // index in the engine's list of components yet to start
    std::array<std::size_t, UPDATE_CALL_COUNT> updateCallSlots_{};  // indexes in the engine's update lists
    std::uint8_t emptyUpdates_ = 0;  // the update calls found to be the base version here
};

}  // namespace Vantoro::Engine

#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace Vantoro::Engine
