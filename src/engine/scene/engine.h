#pragma once
// The world: owns every scene object, the clock, the routines, the scenes, input and the engine
// subsystems, and runs the frame in the phases of frame_order.h.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_calls.h"
#include "engine/scene/frame_order.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/subsystem.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"

namespace Vantoro::Engine {

struct EngineConfig {
    bool headless = false;
    std::uint32_t randomSeed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the most recently created one). Components reach theirs
    // through Component::engine().
    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    FrameCalls& frameCalls() { return frameCalls_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    // The one seeded source of randomness for a run.
    std::mt19937& random() { return random_; }

    // New root object in the active scene (or the given one).
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    SceneObject& CreateChild(std::string name, Transform& parent);
    // Takes effect at the end of the frame; the object and its children stop updating at once.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Frees at once, after OnDisable / OnDestroy over the whole tree. For unloading and tools;
    // gameplay code uses Destroy.
    void DestroyImmediate(SceneObject& object);
    void MarkPersistent(SceneObject& object);

    // While suspended, new components do not Awake; ActivateTree then wakes a finished tree.
    // Template instantiation uses this so fields are set before Awake.
    void SuspendLifecycle() { ++lifecycleSuspended_; }
    void ResumeLifecycle() { --lifecycleSuspended_; }
    bool lifecycleSuspended() const { return lifecycleSuspended_ > 0; }
    void ActivateTree(SceneObject& root);

    // Searches every loaded scene, roots first, in creation order.
    SceneObject* FindObject(const std::string& name) const;
    // A type test over every component: for tools, tests and one-off wiring, never per frame. A
    // subsystem that visits a kind of component every frame keeps its own list, joined in the
    // component's OnEnable and left in its OnDisable (every destruction passes through it).
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, includeInactive)) found.push_back(t);
        return found;
    }

    // How many components the engine still calls in an update call (for tests and profiling).
    std::size_t ComponentsCalledIn(UpdateCall call) const;

    // Placed by its slot (after those of the same slot), so every set-up runs its subsystems in
    // the same order. One added during a phase takes part from the next phase on.
    template <typename T>
    T& AddSubsystem(std::unique_ptr<T> subsystem) {
        T& ref = *subsystem;
        InsertSubsystem(std::move(subsystem));
        return ref;
    }
    // Slots of the subsystems in the order they run.
    std::vector<SubsystemSlot> SubsystemOrder() const;
    // Hears each phase of every frame as it begins (the frame-order test).
    void SetPhaseObserver(std::function<void(FramePhase)> observer) { phaseObserver_ = std::move(observer); }
    template <typename T>
    T* GetSubsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `frameTime` unscaled seconds; `realtimeNow` is the real clock (headless runs pass
    // the sum of their fixed frame times).
    void Tick(float frameTime, double realtimeNow);
    void Tick(float frameTime) { Tick(frameTime, time_.realtimeSinceStartup() + frameTime); }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    static bool Findable(const Component& c, bool includeInactive);
    void RegisterComponent(Component& component);
    void InsertSubsystem(std::unique_ptr<Subsystem> subsystem);
    void RunPhase(FramePhase phase, float frameTime, double realtimeNow);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates(UpdateCall call);
    template <typename Fn>
    void ForEachSubsystem(Fn&& fn);
    void FlushDestroys();
    void FreeObject(SceneObject& object);
    void ObjectReparented(SceneObject& object, bool wasActiveInHierarchy);
    void HierarchyActivationChanged(SceneObject& object, bool nowActive);
    void ComponentEnabledChanged(Component& component);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyComponentNow(Component& component);
    // Constant time: a hole in each of the engine's lists, closed at the end of the frame.
    void LeaveUpdates(Component& component);
    void StopRoutinesOf(Component& component);
    void MarkDestroyPending(SceneObject& object);
    void CompactComponents();

    EngineConfig config_;
    Time time_;
    RoutineScheduler routines_;
    FrameCalls frameCalls_;
    Input input_;
    std::mt19937 random_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order
    // For each update call, the components that may do something in it, in creation order (holes
    // where one left, closed at the end of the frame).
    std::array<std::vector<Component*>, UPDATE_CALL_COUNT> updateLists_;
    // The components not started yet, in creation order (holes where one left), so that starting
    // costs a frame nothing once everything has started.
    std::vector<Component*> unstarted_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<Component>> activationComponents_;  // the walk of HierarchyActivationChanged
    std::vector<Ref<SceneObject>> activationChildren_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;  // in slot order
    std::function<void(FramePhase)> phaseObserver_;
    SceneManager scenes_;
    int lifecycleSuspended_ = 0;
    bool quitRequested_ = false;
    bool componentsRemoved_ = false;
};

}  // namespace Vantoro::Engine
