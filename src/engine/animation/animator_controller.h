#pragma once
// The data of an animation state machine: parameters, clips, and layers of states joined by
// transitions. Shared by every Animator that plays it; the running state lives in the Animator.
//
// Asset form:
//   { "parameters": [ {"name": "isMoving", "type": "Bool" | "Int" | "Float", "default": false} ],
//     "clips": [ AnimationClip ... ],
//     "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//                   "states": [ {"name": "Idle", "clip": "Idle", "speed": 1,
//                                "cycleOffsetParameter": "start"} ],
//                   "transitions": [ {"from": "Idle" | "*", "to": "Guard", "exitTime": 0.5,
//                                     "conditions": [ {"parameter": "ObstacleAhead", "mode": "If"} ]} ] } ] }
// Condition modes: "If", "IfNot" (bools), "Greater", "Less" (ints and floats, against
// "threshold"), "Equals", "NotEqual" (ints). "from": "*" is any state. A transition with an
// "exitTime" waits until the state has run that many of its clip's lengths.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"

namespace Vantoro::Engine {

enum class AnimatorParameterType { Bool, Int, Float };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools as 0 / 1
};

struct AnimatorCondition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE;
    int to = 0;
    std::optional<float> exitTime;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // none: the state holds the layer's pose still
    float speed = 1.0f;
    int cycleOffsetParameter = -1;  // a float parameter giving the start point, 0..1 of the clip
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    int FindParameter(const std::string& name) const;
    int FindClip(const std::string& name) const;
    static int FindState(const AnimatorLayer& layer, const std::string& name);

    // Nothing, with a logged error naming the fault, when the document is malformed.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json);
};

}  // namespace Vantoro::Engine
