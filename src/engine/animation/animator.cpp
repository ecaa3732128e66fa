/*
 * Runs a shared, read-only controller against per-animator state and writes the blended rotations
 * to the bones. SetController sizes that state and calls Bind, which turns bone paths into
 * indices, so it has to come before parameters are set or listeners added. Each Update then resets
 * the pose, lets StepLayer move every layer through its states in order, and writes the pose out
 * once at the end. The layers communicate only through pose_ and the parameter values.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <map>

#include "engine/assets/asset_store.h"
#include "engine/math/rotation.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

// Controllers are shared by every animator that plays them; a malformed one is reported once.
std::shared_ptr<const AnimatorController> LoadController(const std::string& path) {
    // A failed load is stored as null too, so a later request for the same path does not read the
    // file again.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (auto json = AssetStore::LoadJson(path)) {
        if (auto parsed = AnimatorController::FromJson(*json))
            controller = std::make_shared<const AnimatorController>(std::move(*parsed));
        else
            Log::Error("Animator::LoadController", "\"{}\" is not a usable controller", path);
    }
    cache[path] = controller;
    return controller;
}

}  // namespace

void Animator::DeclareFields(FieldList<Animator>& f) {
    f.WriteOnly<std::string>("controller", &Animator::SetControllerPath, "Asset path of the state machine");
}

void Animator::SetControllerPath(const std::string& path) { SetController(LoadController(path)); }

// Rebuilds values_ and layers_ in the controller's order, so its parameter and layer indices fit
// both. Listeners are kept in layers_, so changing the controller drops them and they must be
// added again.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        run.weight = std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        run.stateListeners.resize(layer.states.size());
        layers_.push_back(std::move(run));
    }
    Bind();
}

// Fills bones_ and restRotations_ side by side, one entry per distinct object, and trackBones_ in
// the shape of the clips and their tracks. The rest pose is whatever local rotation a bone has at
// this moment.
void Animator::Bind() {
    bones_.clear();
    restRotations_.clear();
    trackBones_.clear();
    for (const auto& clip : controller_->clips) {
        auto& clipBones = trackBones_.emplace_back();
        for (const auto& track : clip.tracks) {
            Transform* bone = transform().Find(track.bone);
            if (!bone) {
                Log::Error("Animator::Bind", "'{}': clip '{}' animates '{}', which is not below it", sceneObject().name(),
                           clip.name, track.bone);
                // The -1 keeps this list in step with clip.tracks, which BlendLayer walks with the
                // same index.
                clipBones.push_back(-1);
                continue;
            }
            // Tracks of several clips that drive one object share one entry, so their layers blend
            // in the same pose_ slot. With separate entries the last one written to the bone would
            // hide the others.
            auto known = std::find_if(bones_.begin(), bones_.end(),
                                      [&](const Ref<SceneObject>& b) { return b.get() == &bone->sceneObject(); });
            if (known == bones_.end()) {
                bones_.emplace_back(&bone->sceneObject());
                restRotations_.push_back(bone->localRotation());
                // emplace_back may reallocate bones_, so the iterator is taken afresh.
                known = bones_.end() - 1;
            }
            clipBones.push_back(static_cast<int>(known - bones_.begin()));
        }
    }
    pose_ = restRotations_;
}

int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    // Without a controller index is -1, and the short circuit then keeps controller_ from being
    // dereferenced.
    if (index < 0 || controller_->parameters[static_cast<std::size_t>(index)].type != type) {
        Log::Error("Animator::Parameter", "'{}' has no parameter '{}' of that type", sceneObject().name(), name);
        return -1;
    }
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("Animator::SetLayerWeight", "'{}' has no layer {}", sceneObject().name(), layer);
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    // state is still -1 between enabling and the first update, which reads as an empty name.
    return state >= 0 ? controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name
                      : std::string{};
}

float Animator::CurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (run.state < 0) return 0.0f;
    const int clip = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)].clip;
    // run.time is not wrapped for a looping clip, so the result can pass 1: at 5 seconds in a
    // 2-second clip it is 2.5. AnimationClip::FromJson admits only positive lengths, which keeps
    // the division defined for loaded clips.
    return clip >= 0 ? run.time / controller_->clips[static_cast<std::size_t>(clip)].length : 0.0f;
}

bool Animator::AddStateEnterListener(int layer, const std::string& state, EnterListener listener) {
    const int index = layer >= 0 && layer < layerCount()
                          ? AnimatorController::FindState(controller_->layers[static_cast<std::size_t>(layer)], state)
                          : -1;
    if (index < 0) {
        Log::Error("Animator::AddStateEnterListener", "'{}' has no state '{}' on layer {}", sceneObject().name(), state, layer);
        return false;
    }
    layers_[static_cast<std::size_t>(layer)].stateListeners[static_cast<std::size_t>(index)].push_back(std::move(listener));
    return true;
}

// A listener added after the layer has entered its default state first runs when the layer next
// restarts there.
bool Animator::AddStateMachineEnterListener(int layer, EnterListener listener) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("Animator::AddStateMachineEnterListener", "'{}' has no layer {}", sceneObject().name(), layer);
        return false;
    }
    layers_[static_cast<std::size_t>(layer)].machineListeners.push_back(std::move(listener));
    return true;
}

void Animator::OnEnable() {
    // Only the state is reset, which makes the next StepLayer enter the default state again;
    // parameter values, layer weights and listeners carry over.
    for (auto& run : layers_) run.state = -1;
}

void Animator::Update() { Advance(engine().time().deltaTime()); }

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // Without this reset each frame would blend on top of the previous frame's result, and a layer
    // at partial weight would creep towards its full clip.
    pose_ = restRotations_;
    // Order matters: a later layer blends over what the earlier ones left in pose_.
    for (std::size_t i = 0; i < layers_.size(); ++i) StepLayer(i, deltaTime);
    for (std::size_t b = 0; b < bones_.size(); ++b)
        if (SceneObject* bone = bones_[b].get()) bone->transform().SetLocalRotation(pose_[b]);
}

// The frame that enters the default state tests no transitions. In later frames at most one is
// taken, the first in list order that holds, so the order in the asset sets priority.
void Animator::StepLayer(std::size_t index, float deltaTime) {
    const AnimatorLayer& layer = controller_->layers[index];
    LayerRun& run = layers_[index];
    if (run.state < 0) {
        Enter(run, layer, layer.defaultState, true);
    } else {
        for (const auto& t : layer.transitions)
            if (TransitionHolds(index, t)) {
                Enter(run, layer, t.to, false);
                break;
            }
    }
    // Time moves on after an entry too, so a new state is shown one step into its clip. At speed 2
    // a frame of 0.1 seconds adds 0.2.
    run.time += deltaTime * layer.states[static_cast<std::size_t>(run.state)].speed;
    BlendLayer(run, layer);
}

bool Animator::TransitionHolds(std::size_t layer, const AnimatorTransition& t) const {
    const int state = layers_[layer].state;
    // An any-state transition is refused when its target is already running; otherwise it would
    // restart that state every frame while its conditions hold. A transition that names its own
    // state as both ends is allowed and restarts it.
    if (t.from == AnimatorTransition::ANY_STATE ? t.to == state : t.from != state) return false;
    // The exit time is compared with the time before this frame's step. For 0.5 and a 2-second
    // clip it passes once run.time reaches 1. A state without a clip reads 0, so a positive exit
    // time never passes there.
    if (t.exitTime && CurrentNormalizedTime(static_cast<int>(layer)) < *t.exitTime) return false;
    // all_of is true for an empty list, so a transition without conditions depends on its source
    // state and exit time alone.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return ConditionHolds(c); });
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
        case AnimatorConditionMode::If: return v != 0.0f;
        case AnimatorConditionMode::IfNot: return v == 0.0f;
        case AnimatorConditionMode::Greater: return v > c.threshold;
        case AnimatorConditionMode::Less: return v < c.threshold;
        case AnimatorConditionMode::Equals: return v == c.threshold;
        case AnimatorConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

// State and time are set before the listeners run, so a listener that asks for the current state
// sees the new one.
void Animator::Enter(LayerRun& run, const AnimatorLayer& layer, int state, bool machineEntry) {
    run.state = state;
    run.time = 0.0f;
    // Listeners run before the start point is read, so one may choose it (a random start frame).
    if (machineEntry)
        for (auto& listener : std::vector<EnterListener>(run.machineListeners)) listener(*this);
    // Looping over a copy lets a listener register another for this state without invalidating the
    // loop; the added one first runs on the next entry.
    for (auto& listener : std::vector<EnterListener>(run.stateListeners[static_cast<std::size_t>(state)])) listener(*this);
    const AnimatorState& s = layer.states[static_cast<std::size_t>(state)];
    // An offset of 0.25 in a 2-second clip starts the state at 0.5 seconds.
    if (s.clip >= 0 && s.cycleOffsetParameter >= 0)
        run.time = std::clamp(values_[static_cast<std::size_t>(s.cycleOffsetParameter)], 0.0f, 1.0f) *
                   controller_->clips[static_cast<std::size_t>(s.clip)].length;
}

void Animator::BlendLayer(const LayerRun& run, const AnimatorLayer& layer) {
    const int clipIndex = layer.states[static_cast<std::size_t>(run.state)].clip;
    // A state without a clip, or a layer at weight 0, leaves the pose of the layers below as it
    // is.
    if (clipIndex < 0 || run.weight <= 0.0f) return;
    const AnimationClip& clip = controller_->clips[static_cast<std::size_t>(clipIndex)];
    const float clipTime = clip.ClipTime(run.time);
    const auto& bones = trackBones_[static_cast<std::size_t>(clipIndex)];
    for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
        const int b = bones[t];
        if (b < 0) continue;
        Quat& pose = pose_[static_cast<std::size_t>(b)];
        // Each track turns the pose so far towards the clip: a weight of 0.5 stops halfway and 1
        // lands on the clip's rotation. Bones the clip has no track for keep their value.
        pose = Slerp(pose, clip.Sample(clip.tracks[t], clipTime), run.weight);
    }
}

}  // namespace Vantoro::Engine
