/*
 * Parses a state machine document into plain data in which names have become indices, so an
 * Animator does not have to look up states, clips or condition parameters by name while it runs.
 * The small readers throw ControllerError on the first fault, and FromJson catches it, logs it and
 * returns nothing. Reading order carries the design: parameters and clips come before layers, and
 * within a layer states come before transitions, because each later part is resolved against the
 * earlier ones.
 */
#include "engine/animation/animator_controller.h"

#include <stdexcept>

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

// Thrown inside the parser only; FromJson turns it into one logged line.
struct ControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result is a reference, so the empty list that stands in for a missing key is static and
// outlives the call.
const nlohmann::json& List(const nlohmann::json& json, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = json.find(key);
    if (it == json.end()) return empty;
    if (!it->is_array()) throw ControllerError(std::string("\"") + key + "\" must be a list");
    return *it;
}

// find returns end() for a value that is not an object, so a stray number or string in a list is
// reported here as missing text.
std::string Text(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) throw ControllerError(std::string("missing text \"") + key + "\"");
    return it->get<std::string>();
}

// Accepting booleans lets a Bool parameter write "default": true, stored as 1. Only a missing key
// takes the fallback; text or null under the key is an error.
float Number(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    if (!it->is_number()) throw ControllerError(std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

// The position in names becomes the enum value, so each table must list its names in the order of
// the enum: "Int" is at position 1 and gives AnimatorParameterType::Int. Reordering one without
// the other would silently change meanings.
template <typename E, std::size_t N>
E Named(const std::string& text, const char* const (&names)[N], const char* what) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<E>(i);
    throw ControllerError(std::string("unknown ") + what + " '" + text + "'");
}

AnimatorParameter ReadParameter(const nlohmann::json& json) {
    static constexpr const char* TYPES[] = {"Bool", "Int", "Float"};
    AnimatorParameter p;
    p.name = Text(json, "name");
    p.type = Named<AnimatorParameterType>(Text(json, "type"), TYPES, "parameter type");
    p.defaultValue = Number(json, "default", 0.0f);
    return p;
}

// Turns the -1 of a failed lookup into an error, so the index stored in a condition or state can
// be used without a check later.
int ParameterIndex(const AnimatorController& c, const std::string& name) {
    const int index = c.FindParameter(name);
    if (index < 0) throw ControllerError("no parameter '" + name + "'");
    return index;
}

int StateIndex(const AnimatorLayer& layer, const std::string& name) {
    const int index = AnimatorController::FindState(layer, name);
    if (index < 0) throw ControllerError("layer '" + layer.name + "' has no state '" + name + "'");
    return index;
}

// c is only partly built at this point, but its parameters and clips are complete. A missing
// "clip" is allowed and leaves -1, while a name that matches no clip is an error.
AnimatorState ReadState(const AnimatorController& c, const nlohmann::json& json) {
    AnimatorState s;
    s.name = Text(json, "name");
    if (json.contains("clip")) {
        s.clip = c.FindClip(Text(json, "clip"));
        if (s.clip < 0) throw ControllerError("state '" + s.name + "' plays an unknown clip");
    }
    s.speed = Number(json, "speed", 1.0f);
    if (json.contains("cycleOffsetParameter"))
        s.cycleOffsetParameter = ParameterIndex(c, Text(json, "cycleOffsetParameter"));
    return s;
}

AnimatorCondition ReadCondition(const AnimatorController& c, const nlohmann::json& json) {
    static constexpr const char* MODES[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
    AnimatorCondition condition;
    condition.parameter = ParameterIndex(c, Text(json, "parameter"));
    condition.mode = Named<AnimatorConditionMode>(Text(json, "mode"), MODES, "condition mode");
    condition.threshold = Number(json, "threshold", 0.0f);
    return condition;
}

AnimatorTransition ReadTransition(const AnimatorController& c, const AnimatorLayer& layer, const nlohmann::json& json) {
    AnimatorTransition t;
    const std::string from = Text(json, "from");
    // "*" is tested before the lookup, so a state with that name could not be chosen as a source.
    t.from = from == "*" ? AnimatorTransition::ANY_STATE : StateIndex(layer, from);
    t.to = StateIndex(layer, Text(json, "to"));
    // exitTime is set only when the key is present; an empty optional means the transition does
    // not wait.
    if (json.contains("exitTime")) t.exitTime = Number(json, "exitTime", 0.0f);
    for (const auto& condition : List(json, "conditions")) t.conditions.push_back(ReadCondition(c, condition));
    return t;
}

AnimatorLayer ReadLayer(const AnimatorController& c, const nlohmann::json& json) {
    AnimatorLayer layer;
    layer.name = Text(json, "name");
    layer.defaultWeight = Number(json, "weight", 1.0f);
    for (const auto& state : List(json, "states")) layer.states.push_back(ReadState(c, state));
    // This check makes the fallback to state 0 below valid, and Animator::StepLayer relies on it
    // to index a state in every layer.
    if (layer.states.empty()) throw ControllerError("layer '" + layer.name + "' has no states");
    layer.defaultState = json.contains("defaultState") ? StateIndex(layer, Text(json, "defaultState")) : 0;
    // Transitions look their states up in this layer alone, so they cannot lead into another one.
    for (const auto& t : List(json, "transitions")) layer.transitions.push_back(ReadTransition(c, layer, t));
    return layer;
}

}  // namespace

// With duplicate names the first entry is found and the later ones cannot be reached by name; the
// clip and state lookups work the same way.
int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const AnimatorLayer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json) {
    // Only ControllerError is caught, so an exception of another type passes through to the
    // caller.
    try {
        if (!json.is_object()) throw ControllerError("the document must be an object");
        AnimatorController c;
        for (const auto& p : List(json, "parameters")) c.parameters.push_back(ReadParameter(p));
        for (const auto& clipJson : List(json, "clips")) {
            auto clip = AnimationClip::FromJson(clipJson);
            // AnimationClip::FromJson has already logged the details; this stops the load, since
            // dropping one clip would shift or break the references to clips by the states.
            if (!clip) throw ControllerError("a clip is malformed");
            c.clips.push_back(std::move(*clip));
        }
        for (const auto& layer : List(json, "layers")) c.layers.push_back(ReadLayer(c, layer));
        if (c.layers.empty()) throw ControllerError("there are no layers");
        return c;
    } catch (const ControllerError& e) {
        Log::Error("AnimatorController::FromJson", "{}", e.what());
        return std::nullopt;
    }
}

}  // namespace Vantoro::Engine
