#pragma once
// Plays an AnimatorController on the bones below its object. Every frame each layer takes the
// first transition whose conditions hold, advances its state's clip and blends the clip's bone
// rotations over the layers below it by the layer's weight (0: no effect, 1: replaces). Bones a
// clip names are the animator's: each frame starts them from the local rotation they had when the
// controller was bound, so a layer at weight 0 leaves exactly that pose.
//
// Enter listeners run when a layer enters a state; a layer's state machine is entered when the
// layer (re)starts in its default state, on the first update after the animator is enabled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

class Animator : public Component {
public:
    using EnterListener = std::function<void(Animator&)>;

    std::string_view TypeName() const override { return "Animator"; }
    static void DeclareFields(FieldList<Animator>& f);
    // Loads the controller at an asset path (shared by every animator playing it).
    void SetControllerPath(const std::string& path);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names and parameters of another type are logged and ignored (getters read 0).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Clamped to [0, 1]; an unknown layer is logged and ignored.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    // Empty for an unknown layer.
    std::string CurrentStateName(int layer) const;
    // Seconds the current state has run, as a fraction of its clip length (0 without a clip).
    float CurrentNormalizedTime(int layer) const;

    // False (logged) when the layer or state does not exist.
    bool AddStateEnterListener(int layer, const std::string& state, EnterListener listener);
    bool AddStateMachineEnterListener(int layer, EnterListener listener);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct LayerRun {
        float weight = 1.0f;
        int state = -1;  // -1 until the layer has entered its state machine
        float time = 0.0f;
        std::vector<std::vector<EnterListener>> stateListeners;
        std::vector<EnterListener> machineListeners;
    };

    void Bind();
    void Advance(float deltaTime);
    void StepLayer(std::size_t index, float deltaTime);
    void Enter(LayerRun& run, const AnimatorLayer& layer, int state, bool machineEntry);
    bool TransitionHolds(std::size_t layer, const AnimatorTransition& t) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    void BlendLayer(const LayerRun& run, const AnimatorLayer& layer);
    int Parameter(const std::string& name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // one per parameter; bools and ints stored as floats
    std::vector<LayerRun> layers_;
    std::vector<Ref<SceneObject>> bones_;
    std::vector<Quat> restRotations_;
    std::vector<std::vector<int>> trackBones_;  // [clip][track] -> bone index or -1
    std::vector<Quat> pose_;
};

}  // namespace Vantoro::Engine
