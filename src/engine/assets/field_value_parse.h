#pragma once
// How each kind of template value is read from JSON and what a report says when it is not that
// kind. Every parser returns what was wrong with the value, or nothing when it was read.
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_read_context.h"
#include "engine/math/math_types.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {

class Component;
class SceneObject;

enum class FieldType { Bool, Int, Float, Text, Vector2, Vector3, Color, Numbers, Texts, Object, Objects, ComponentRef, Choice, Group, Json };

inline constexpr float FIELD_MAX = std::numeric_limits<float>::max();

struct FieldRange {
    float min = -FIELD_MAX;
    float max = FIELD_MAX;
};

// A field's value as the inspector shows it; references and custom fields have none.
using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Vec4, std::vector<float>,
                                std::vector<std::string>>;

namespace FieldParse {

// A short rendering of a value for reports ("\"heavy\"", "[1, 2]").
std::string Describe(const nlohmann::json& value);
std::string WrongType(const char* expected, const nlohmann::json& value);

std::string Read(const nlohmann::json& value, bool& out);
std::string Read(const nlohmann::json& value, int& out);
std::string Read(const nlohmann::json& value, float& out);
std::string Read(const nlohmann::json& value, std::string& out);
std::string Read(const nlohmann::json& value, Vec2& out);
std::string Read(const nlohmann::json& value, Vec3& out);
std::string Read(const nlohmann::json& value, Vec4& out);  // [r, g, b] or [r, g, b, a]
std::string Read(const nlohmann::json& value, std::vector<float>& out);
std::string Read(const nlohmann::json& value, std::vector<std::string>& out);
// What a report says of a name that is none of the choices.
std::string ChoiceProblem(const std::string& text, const std::vector<std::string>& names);
// What is wrong with a value outside the range, or nothing.
std::string OutOfRange(float value, const FieldRange& range);

template <class V>
struct Traits {
    static constexpr FieldType TYPE = std::is_same_v<V, bool>                       ? FieldType::Bool
                                      : std::is_same_v<V, int>                      ? FieldType::Int
                                      : std::is_same_v<V, float>                    ? FieldType::Float
                                      : std::is_same_v<V, std::string>              ? FieldType::Text
                                      : std::is_same_v<V, Vec2>                     ? FieldType::Vector2
                                      : std::is_same_v<V, Vec3>                     ? FieldType::Vector3
                                      : std::is_same_v<V, Vec4>                     ? FieldType::Color
                                      : std::is_same_v<V, std::vector<float>>       ? FieldType::Numbers
                                      : std::is_same_v<V, std::vector<std::string>> ? FieldType::Texts
                                                                                    : FieldType::Json;
    static std::string Read(const nlohmann::json& value, V& out, const FieldReadContext&) {
        return FieldParse::Read(value, out);
    }
    static FieldValue ToValue(const V& v) { return v; }
};

template <>
struct Traits<SceneObject*> {
    static constexpr FieldType TYPE = FieldType::Object;
    static std::string Read(const nlohmann::json& value, SceneObject*& out, const FieldReadContext& context) {
        std::string problem;
        out = context.ResolveObject(value, problem);
        return problem;
    }
    static FieldValue ToValue(SceneObject*) { return {}; }
};

template <>
struct Traits<std::vector<SceneObject*>> {
    static constexpr FieldType TYPE = FieldType::Objects;
    static std::string Read(const nlohmann::json& value, std::vector<SceneObject*>& out, const FieldReadContext& context);
    static FieldValue ToValue(const std::vector<SceneObject*>&) { return {}; }
};

template <class T>
    requires std::derived_from<T, Component>
struct Traits<T*> {
    static constexpr FieldType TYPE = FieldType::ComponentRef;
    static std::string Read(const nlohmann::json& value, T*& out, const FieldReadContext& context) {
        std::string problem;
        Component* found = context.ResolveComponent(value, problem);
        out = dynamic_cast<T*>(found);
        if (found && !out) problem = "the reference names a component of another type";
        return problem;
    }
    static FieldValue ToValue(T*) { return {}; }
};

template <class T>
struct Traits<Ref<T>> {
    static constexpr FieldType TYPE = Traits<T*>::TYPE;
    static std::string Read(const nlohmann::json& value, Ref<T>& out, const FieldReadContext& context) {
        T* target = nullptr;
        std::string problem = Traits<T*>::Read(value, target, context);
        out = target;
        return problem;
    }
    static FieldValue ToValue(const Ref<T>&) { return {}; }
};

}  // namespace FieldParse
}  // namespace Vantoro::Engine
