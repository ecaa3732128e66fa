#include "engine/scene/engine.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {
Engine* g_current = nullptr;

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
    std::vector<SceneObject*> roots;
    for (int i = 0; i < scenes_.sceneCount(); ++i)
        for (SceneObject* r : scenes_.GetSceneAt(i)->rootObjects()) roots.push_back(r);
    for (SceneObject* r : scenes_.persistentScene().rootObjects()) roots.push_back(r);
    for (SceneObject* r : roots) DestroyImmediate(*r);
    routines_.StopAll();
    subsystems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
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
    components_.push_back(&component);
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
    // Children whose own flag is off stay inactive whatever their parents do.
    auto visit = [&](auto& self, SceneObject& node, bool isRoot) -> void {
        if (!isRoot && !node.activeSelf_) return;
        const std::vector<Component*> comps = [&] {
            std::vector<Component*> list;
            for (auto& c : node.components_) list.push_back(c.get());
            return list;
        }();
        for (Component* c : comps) {
            if (nowActive) {
                WakeComponent(*c);
                if (c->enabled_) EnableComponent(*c);
            } else {
                DisableComponent(*c);
                routines_.StopAllOwnedBy(c);
            }
        }
        const std::vector<Transform*> children = node.transform().children();
        for (Transform* child : children) self(self, child->sceneObject(), false);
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
    if (c.object_->activeInHierarchy()) DisableComponent(c);
    if (c.awoken_) c.OnDestroy();
    routines_.StopAllOwnedBy(&c);
    for (auto& s : subsystems_) s->OnComponentDestroyed(c);
    auto slot = std::find(components_.begin(), components_.end(), &c);
    if (slot != components_.end()) *slot = nullptr;
    componentsRemoved_ = true;
}

void Engine::DestroyImmediate(SceneObject& object) {
    if (object.destroyPending_ == false) MarkDestroyPending(object);
    const bool active = object.activeInHierarchy();
    // Callbacks first, over the whole tree, while every object still exists.
    std::vector<SceneObject*> tree;
    ForEachInTree(object, [&](SceneObject& node) { tree.push_back(&node); });
    for (SceneObject* node : tree)
        for (auto& c : node->components_)
            if (active && node->activeInHierarchy()) DisableComponent(*c);
    for (SceneObject* node : tree)
        for (auto& c : node->components_) {
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            routines_.StopAllOwnedBy(c.get());
            for (auto& s : subsystems_) s->OnComponentDestroyed(*c);
        }
    for (SceneObject* node : tree)
        for (auto& s : subsystems_) s->OnObjectDestroyed(*node);
    // Then unlink and free, children before parents.
    object.transform().DetachFromParent();
    if (object.scene_) object.scene_->RemoveRoot(&object);
    object.scene_ = nullptr;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) FreeObject(**it);
}

void Engine::FreeObject(SceneObject& object) {
    for (auto& c : object.components_) {
        auto slot = std::find(components_.begin(), components_.end(), c.get());
        if (slot != components_.end()) *slot = nullptr;
    }
    componentsRemoved_ = true;
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    *it = std::move(objects_.back());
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

template <typename Fn>
void Engine::ForEachUpdatable(Fn&& fn) {
    // Components added during the pass wait for the next one (they have not started yet).
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) fn(*c);
    }
}

template <typename Fn>
void Engine::ForEachSubsystem(Fn&& fn) {
    // By index: a hook may add a subsystem (one found or created on first use).
    for (std::size_t i = 0; i < subsystems_.size(); ++i) fn(*subsystems_[i]);
}

void Engine::RunStarts() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->awoken_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    const int steps = time_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.BeginFixedStep();
        RunStarts();
        ForEachUpdatable([](Component& c) { c.FixedUpdate(); });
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
    componentsRemoved_ = false;
}

void Engine::Tick(float frameTime, double realtimeNow) {
    ForEachSubsystem([](Subsystem& s) { s.PollEvents(); });
    input_.BeginFrame();
    time_.BeginFrame(frameTime, realtimeNow);
    ForEachSubsystem([](Subsystem& s) { s.AfterInput(); });

    RunStarts();
    RunFixedSteps();
    RunStarts();
    ForEachUpdatable([](Component& c) { c.Update(); });
    routines_.ResumeFrame();
    ForEachUpdatable([](Component& c) { c.LateUpdate(); });
    ForEachSubsystem([this](Subsystem& s) { s.LateFrame(time_.deltaTime(), time_.unscaledDeltaTime()); });
    ForEachSubsystem([](Subsystem& s) { s.Render(); });
    routines_.ResumeEndOfFrame();

    FlushDestroys();
    if (scenes_.loadPending()) {
        scenes_.ProcessPendingLoads();
        FlushDestroys();
    }
    time_.EndFrame();
}

}  // namespace Vantoro::Engine
