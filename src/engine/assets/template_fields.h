#pragma once
// The field values of one component in a template, with references resolved by path inside the
// instantiated tree: {"ref": "Frame/Wheel"} names an object, {"ref": "Frame/Wheel", "component":
// "Rigidbody"} one of its components; "" is the template's root, and each leading ".." climbs one
// parent above it ({"ref": "../Seat"}: a sibling of the root where the template was placed).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class SceneObject;
class Component;

class TemplateFields {
public:
    TemplateFields(const nlohmann::json& fields, SceneObject& templateRoot, std::string templatePath)
        : fields_(fields), root_(templateRoot), templatePath_(std::move(templatePath)) {}

    // The members of a nested object field ("motor": {"force": 10}) read the same way; nothing when
    // the field is absent, and nothing with a logged error when it is not an object.
    std::optional<TemplateFields> Group(const std::string& name) const;

    bool Has(const std::string& name) const { return fields_.contains(name); }
    float Float(const std::string& name, float fallback) const;
    int Int(const std::string& name, int fallback) const;
    bool Bool(const std::string& name, bool fallback) const;
    std::string String(const std::string& name, const std::string& fallback = {}) const;
    Vec2 Vector2(const std::string& name, Vec2 fallback) const;
    Vec3 Vector3(const std::string& name, Vec3 fallback) const;
    Vec4 Color(const std::string& name, Vec4 fallback) const;
    std::vector<float> Floats(const std::string& name) const;
    std::vector<std::string> Strings(const std::string& name) const;
    const nlohmann::json* Raw(const std::string& name) const;

    SceneObject* Object(const std::string& name) const;
    Component* ComponentRef(const std::string& name) const;
    std::vector<SceneObject*> Objects(const std::string& name) const;
    template <typename T>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(ComponentRef(name));
    }

private:
    SceneObject* ResolveObject(const nlohmann::json& ref) const;
    Component* ResolveComponent(const nlohmann::json& ref) const;
    void WrongType(const std::string& name, const char* expected) const;

    const nlohmann::json& fields_;
    SceneObject& root_;
    std::string templatePath_;
    std::string groupPrefix_;  // "motor." inside a group, for error messages
};

}  // namespace Vantoro::Engine
