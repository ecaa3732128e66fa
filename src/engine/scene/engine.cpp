#include "engine/scene/engine.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {
Engine* g_current = nullptr;
// Teardown callbacks may make new objects; after this many rounds the rest is freed without them.
constexpr int MAX_TEARDOWN_PASSES = 16;

// Pre-order walk over an object and its children; the child list is copied because callbacks may
// re-parent or create objects.
template <typename Fn>
void ForEachInTree(SceneObject& root, Fn&& fn) {
    fn(root);
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) ForEachInTree(child->sceneObject(), fn);
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config), routines_(time_), random_(config.randomSeed), scenes_(*this) {
    g_current = this;
}

Engine::~Engine() {
    // Tear down every scene with the usual callbacks so components can release what they hold.
    // Refs, not pointers: a callback may destroy another root itself, or make new objects, which
    // the next pass takes.
    for (int pass = 0; pass < MAX_TEARDOWN_PASSES; ++pass) {
        std::vector<Ref<SceneObject>> roots;
        for (int i = 0; i < scenes_.sceneCount(); ++i)
            for (SceneObject* r : scenes_.GetSceneAt(i)->rootObjects()) roots.emplace_back(r);
        for (SceneObject* r : scenes_.persistentScene().rootObjects()) roots.emplace_back(r);
        if (roots.empty()) break;
        for (const Ref<SceneObject>& r : roots)
            if (SceneObject* root = r.get()) DestroyImmediate(*root);
    }
    routines_.StopAll();
    subsystems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.engineSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    Scene* target = scene ? scene : scenes_.sceneForNewObjects();
    ref.scene_ = target;
    target->AddRoot(&ref);
    return ref;
}

SceneObject& Engine::CreateChild(std::string name, Transform& parent) {
    SceneObject& child = CreateObject(std::move(name), parent.sceneObject().scene());
    child.transform().SetParent(&parent, false);
    return child;
}

void Engine::RegisterComponent(Component& component) {
    component.updateSlot_ = components_.size();
    components_.push_back(&component);
    component.startSlot_ = unstarted_.size();
    unstarted_.push_back(&component);
    for (std::size_t call = 0; call < UPDATE_CALL_COUNT; ++call) {
        component.updateCallSlots_[call] = updateLists_[call].size();
        updateLists_[call].push_back(&component);
    }
    // Added to an object that is going away (from one of its destroy callbacks): it goes with it
    // and never wakes.
    if (component.object_->destroyPending_) {
        component.destroyPending_ = true;
        return;
    }
    if (!lifecycleSuspended() && component.object_->activeInHierarchy()) {
        WakeComponent(component);
        if (component.enabled_) EnableComponent(component);
    }
}

void Engine::WakeComponent(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
}

void Engine::EnableComponent(Component& c) {
    if (c.enabledCalled_ || c.destroyPending_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Engine::ComponentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.object_->activeInHierarchy()) return;
    if (c.enabled_)
        EnableComponent(c);
    else
        DisableComponent(c);
}

void Engine::HierarchyActivationChanged(SceneObject& object, bool nowActive) {
    if (lifecycleSuspended()) return;
    // Children whose own flag is off stay inactive whatever their parents do. A callback may change
    // the activation again (its own call then takes over) or destroy part of the tree, so the walk
    // holds Refs and stops where the node no longer has the state being applied.
    // The Refs are kept on two stacks the engine reuses, so switching a pooled object on or off
    // allocates nothing once warm; a nested change pushes above this call's entries and pops back.
    auto visit = [&](auto& self, SceneObject& start, bool isRoot) -> void {
        if (!isRoot && !start.activeSelf_) return;
        const Ref<SceneObject> node(&start);
        auto stillApplies = [&] { return node && node->activeInHierarchy() == nowActive; };
        const std::size_t compsFrom = activationComponents_.size();
        for (auto& c : start.components_) activationComponents_.emplace_back(c.get());
        const std::size_t compsTo = activationComponents_.size();
        for (std::size_t i = compsFrom; i < compsTo && stillApplies(); ++i) {
            Component* c = activationComponents_[i].get();
            if (!c) continue;
            if (nowActive) {
                WakeComponent(*c);
                if (c->IsActiveAndEnabled()) EnableComponent(*c);
            } else {
                DisableComponent(*c);
                routines_.StopAllOwnedBy(c);
            }
        }
        activationComponents_.resize(compsFrom);
        if (!stillApplies()) return;
        const std::size_t childrenFrom = activationChildren_.size();
        for (Transform* child : node->transform().children()) activationChildren_.emplace_back(&child->sceneObject());
        const std::size_t childrenTo = activationChildren_.size();
        for (std::size_t i = childrenFrom; i < childrenTo; ++i) {
            const Ref<SceneObject> child = activationChildren_[i];
            if (SceneObject* c = child.get(); c && node && c->transform().parent() == &node->transform())
                self(self, *c, false);
        }
        activationChildren_.resize(childrenFrom);
    };
    visit(visit, object, true);
}

void Engine::ObjectReparented(SceneObject& object, bool wasActiveInHierarchy) {
    const bool nowActive = object.activeInHierarchy();
    if (nowActive != wasActiveInHierarchy) HierarchyActivationChanged(object, nowActive);
}

void Engine::ActivateTree(SceneObject& root) {
    if (root.activeInHierarchy()) HierarchyActivationChanged(root, true);
}

void Engine::MarkDestroyPending(SceneObject& object) {
    ForEachInTree(object, [](SceneObject& node) {
        node.destroyPending_ = true;
        for (auto& c : node.components_) c->destroyPending_ = true;
    });
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyPending(object);
    destroyQueue_.push_back(Ref<SceneObject>(&object));
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(&component));
}

void Engine::DestroyComponentNow(Component& c) {
    const Ref<Component> alive(&c);
    // Read now: the callbacks may free the component, whose routines are then stopped by address.
    const bool ownsRoutines = c.ownsRoutines_;
    if (c.object_->activeInHierarchy()) DisableComponent(c);
    if (alive && c.awoken_) {
        c.awoken_ = false;  // once only, even if OnDestroy destroys the object too
        c.OnDestroy();
    }
    if (ownsRoutines) routines_.StopAllOwnedBy(&c);
    if (!alive) return;  // a callback destroyed the object, and this component with it
    for (auto& s : subsystems_) s->OnComponentDestroyed(c);
    LeaveUpdates(c);
}

void Engine::LeaveUpdates(Component& c) {
    if (c.updateSlot_ < components_.size() && components_[c.updateSlot_] == &c) components_[c.updateSlot_] = nullptr;
    if (c.startSlot_ < unstarted_.size() && unstarted_[c.startSlot_] == &c) unstarted_[c.startSlot_] = nullptr;
    for (std::size_t call = 0; call < UPDATE_CALL_COUNT; ++call) {
        std::vector<Component*>& list = updateLists_[call];
        const std::size_t slot = c.updateCallSlots_[call];
        if (slot < list.size() && list[slot] == &c) list[slot] = nullptr;
    }
    componentsRemoved_ = true;
}

void Engine::StopRoutinesOf(Component& c) {
    if (c.ownsRoutines_) routines_.StopAllOwnedBy(&c);
}

void Engine::DestroyImmediate(SceneObject& object) {
    // Called from a destroy callback on an object an outer call is already taking down: that call
    // frees it.
    if (object.destroyCallbacksRun_) return;
    if (object.destroyPending_ == false) MarkDestroyPending(object);
    const Ref<SceneObject> rootRef(&object);
    // Refs, not pointers: a callback may destroy part of the tree (or all of it) itself. Callbacks
    // first, over the whole tree, while every object still exists; objects a callback adds to the
    // tree (a child made in OnDestroy) get theirs in the next round and go with it.
    std::vector<Ref<SceneObject>> tree;
    for (;;) {
        SceneObject* root = rootRef.get();
        if (!root) break;
        std::vector<Ref<SceneObject>> batch;
        ForEachInTree(*root, [&](SceneObject& node) {
            if (node.destroyCallbacksRun_) return;
            node.destroyCallbacksRun_ = true;
            node.destroyPending_ = true;
            for (auto& c : node.components_) c->destroyPending_ = true;
            batch.emplace_back(&node);
        });
        if (batch.empty()) break;
        // By index: a callback may add components to the object it runs on.
        for (const Ref<SceneObject>& ref : batch)
            for (std::size_t i = 0; ref && i < ref->components_.size(); ++i)
                if (ref->activeInHierarchy()) DisableComponent(*ref->components_[i]);
        for (const Ref<SceneObject>& ref : batch)
            for (std::size_t i = 0; ref && i < ref->components_.size(); ++i) {
                const Ref<Component> c(ref->components_[i].get());
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
                if (!c) continue;
                StopRoutinesOf(*c);
                for (std::size_t s = 0; c && s < subsystems_.size(); ++s) subsystems_[s]->OnComponentDestroyed(*c);
            }
        for (const Ref<SceneObject>& ref : batch)
            for (std::size_t s = 0; ref && s < subsystems_.size(); ++s) subsystems_[s]->OnObjectDestroyed(*ref);
        tree.insert(tree.end(), batch.begin(), batch.end());
    }
    // Then unlink every object still in the tree, and any a callback moved elsewhere, and free them.
    std::vector<SceneObject*> doomed;
    SceneObject* root = rootRef.get();
    if (root) ForEachInTree(*root, [&](SceneObject& node) { doomed.push_back(&node); });
    for (const Ref<SceneObject>& ref : tree)
        if (SceneObject* node = ref.get(); node && (!root || !node->transform().IsChildOf(root->transform())))
            doomed.push_back(node);
    for (SceneObject* node : doomed) node->freeing_ = true;
    // Only the links to objects that stay are cut: a child list that goes with its parent is
    // dropped whole, so freeing a tree costs the same per object whatever its shape.
    for (SceneObject* node : doomed) {
        Transform& t = node->transform();
        if (t.parent_ && t.parent_->owner_.freeing_)
            t.parent_ = nullptr;
        else
            t.DetachFromParent();
        if (node->scene_) node->scene_->RemoveRoot(node);
        node->scene_ = nullptr;
    }
    for (SceneObject* node : doomed) node->transform().children_.clear();
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) FreeObject(**it);
}

void Engine::FreeObject(SceneObject& object) {
    for (auto& c : object.components_) LeaveUpdates(*c);
    const std::size_t slot = object.engineSlot_;
    if (slot >= objects_.size() || objects_[slot].get() != &object) return;
    std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
    if (slot + 1 < objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->engineSlot_ = slot;
    }
    objects_.pop_back();
    owned.reset();
}

void Engine::MarkPersistent(SceneObject& object) {
    SceneObject& root = object.transform().root().sceneObject();
    if (&root != &object)
        Log::Warning("Engine::MarkPersistent", "'{}' is not a root; its root '{}' persists instead", object.name(),
                     root.name());
    Scene& persistent = scenes_.persistentScene();
    if (root.scene_ == &persistent) return;
    if (root.scene_) root.scene_->RemoveRoot(&root);
    root.scene_ = &persistent;
    persistent.AddRoot(&root);
}

bool Engine::Findable(const Component& c, bool includeInactive) {
    if (c.destroyPending_) return false;
    return includeInactive || c.IsActiveAndEnabled();
}

SceneObject* Engine::FindObject(const std::string& name) const {
    SceneObject* found = nullptr;
    auto search = [&](Scene& scene) {
        for (SceneObject* root : scene.rootObjects()) {
            ForEachInTree(*root, [&](SceneObject& node) {
                if (!found && node.name() == name && node.activeInHierarchy() && !node.destroyPending_) found = &node;
            });
            if (found) return;
        }
    };
    for (int i = 0; i < scenes_.sceneCount() && !found; ++i) search(*scenes_.GetSceneAt(i));
    if (!found) search(const_cast<SceneManager&>(scenes_).persistentScene());
    return found;
}

std::size_t Engine::ComponentsCalledIn(UpdateCall call) const {
    const std::vector<Component*>& list = updateLists_[static_cast<std::size_t>(call)];
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Component* c) { return c; }));
}

void Engine::RunUpdates(UpdateCall call) {
    std::vector<Component*>& list = updateLists_[static_cast<std::size_t>(call)];
    const std::uint8_t bit = Component::Bit(call);
    // Components added during the pass wait for the next one (they have not started yet).
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        switch (call) {
            case UpdateCall::Fixed: c->FixedUpdate(); break;
            case UpdateCall::Frame: c->Update(); break;
            case UpdateCall::Late: c->LateUpdate(); break;
        }
        // The slot no longer holds it if the call destroyed it.
        if (list[i] == c && (c->emptyUpdates_ & bit)) {
            list[i] = nullptr;
            componentsRemoved_ = true;
        }
    }
}

void Engine::InsertSubsystem(std::unique_ptr<Subsystem> subsystem) {
    const SubsystemSlot slot = subsystem->slot();
    auto at = std::find_if(subsystems_.begin(), subsystems_.end(), [&](const auto& s) { return s->slot() > slot; });
    subsystems_.insert(at, std::move(subsystem));
}

std::vector<SubsystemSlot> Engine::SubsystemOrder() const {
    std::vector<SubsystemSlot> order;
    for (const auto& s : subsystems_) order.push_back(s->slot());
    return order;
}

template <typename Fn>
void Engine::ForEachSubsystem(Fn&& fn) {
    // Over a copy: a hook may add a subsystem (one found or created on first use), which may sort
    // in before the one running.
    std::vector<Subsystem*> pass;
    pass.reserve(subsystems_.size());
    for (const auto& s : subsystems_) pass.push_back(s.get());
    for (Subsystem* s : pass) fn(*s);
}

void Engine::RunStarts() {
    if (unstarted_.empty()) return;
    // Components made by a Start join the end of the list and start in the same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c && c->awoken_ && c->IsActiveAndEnabled()) {
            unstarted_[i] = nullptr;
            c->started_ = true;
            c->Start();
        }
    }
    // Those still waiting (inactive or disabled) keep their order.
    std::size_t kept = 0;
    for (Component* c : unstarted_)
        if (c) {
            c->startSlot_ = kept;
            unstarted_[kept++] = c;
        }
    unstarted_.resize(kept);
}

void Engine::RunFixedSteps() {
    const int steps = time_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.BeginFixedStep();
        RunStarts();
        RunUpdates(UpdateCall::Fixed);
        routines_.ResumeFixedStep();
        ForEachSubsystem([this](Subsystem& s) { s.FixedStep(time_.fixedDeltaTime()); });
        time_.EndFixedStep();
    }
}

void Engine::FlushDestroys() {
    // Destroy callbacks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) {
                DestroyComponentNow(*c);
                if (!ref) continue;  // its callbacks destroyed the object, and the component with it
                auto& list = c->object_->components_;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) DestroyImmediate(*o);
    }
    CompactComponents();
}

void Engine::CompactComponents() {
    if (!componentsRemoved_) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->updateSlot_ = i;
    for (std::size_t call = 0; call < UPDATE_CALL_COUNT; ++call) {
        std::vector<Component*>& list = updateLists_[call];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->updateCallSlots_[call] = i;
    }
    componentsRemoved_ = false;
}

void Engine::Tick(float frameTime, double realtimeNow) {
    for (FramePhase phase : FRAME_ORDER) {
        if (phaseObserver_) phaseObserver_(phase);
        RunPhase(phase, frameTime, realtimeNow);
    }
    time_.EndFrame();
}

void Engine::RunPhase(FramePhase phase, float frameTime, double realtimeNow) {
    switch (phase) {
        case FramePhase::PollEvents: ForEachSubsystem([](Subsystem& s) { s.PollEvents(); }); break;
        case FramePhase::ReadInput:
            input_.BeginFrame();
            time_.BeginFrame(frameTime, realtimeNow);
            break;
        case FramePhase::AfterInput: ForEachSubsystem([](Subsystem& s) { s.AfterInput(); }); break;
        case FramePhase::Starts: RunStarts(); break;
        case FramePhase::FixedSteps: RunFixedSteps(); break;
        case FramePhase::Updates:
            RunStarts();
            RunUpdates(UpdateCall::Frame);
            break;
        case FramePhase::FrameRoutines:
            routines_.ResumeFrame();
            frameCalls_.Run(FrameCallPoint::NextFrame);
            break;
        case FramePhase::LateUpdates: RunUpdates(UpdateCall::Late); break;
        case FramePhase::LateSubsystems:
            ForEachSubsystem([this](Subsystem& s) { s.LateFrame(time_.deltaTime(), time_.unscaledDeltaTime()); });
            break;
        case FramePhase::Render: ForEachSubsystem([](Subsystem& s) { s.Render(); }); break;
        case FramePhase::EndOfFrame:
            routines_.ResumeEndOfFrame();
            frameCalls_.Run(FrameCallPoint::EndOfFrame);
            break;
        case FramePhase::Destroys:
            FlushDestroys();
            if (scenes_.loadPending()) {
                scenes_.ProcessPendingLoads();
                FlushDestroys();
            }
            break;
    }
}

}  // namespace Vantoro::Engine
