/*
 * Looks up named values in one JSON object and converts them to C++ types, finding scene objects
 * and components for values that are references. Every getter here goes through Raw: an absent
 * field gives the fallback, null or an empty list without a log line, whereas a scalar or vector
 * of the wrong type is logged through WrongType before the fallback is returned. References pass
 * through ResolveObject, which walks Transforms from root_, so the objects they name must already
 * exist. The JSON object and the root are held by reference and must outlive the reader.
 */
#include "engine/assets/template_fields.h"

#include "engine/platform/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

template <typename V>
std::optional<V> ReadVector(const nlohmann::json& value) {
    // The vector type sets the exact length, so Vec3 takes [1, 2, 3] but not [1, 2]. One element
    // that is not a number rejects the whole value instead of leaving it half read.
    constexpr int n = V::length();
    if (!value.is_array() || static_cast<int>(value.size()) != n) return std::nullopt;
    V out{};
    for (int i = 0; i < n; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) return std::nullopt;
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return out;
}

}  // namespace

void TemplateFields::WrongType(const std::string& name, const char* expected) const {
    Log::Error("TemplateFields::Read", "{}: field '{}{}' is not {}", templatePath_, groupPrefix_, name, expected);
}

std::optional<TemplateFields> TemplateFields::Group(const std::string& name) const {
    const auto* v = Raw(name);
    if (!v) return std::nullopt;
    // The comma operator logs first and then yields its right-hand value, so the error and the
    // result fit in one return; the other getters use the same form.
    if (!v->is_object()) return WrongType(name, "an object"), std::nullopt;
    TemplateFields group(*v, root_, templatePath_);
    // Prefixes accumulate, so a bad field two groups down is logged as 'motor.gear.ratio'. root_
    // was passed on unchanged, so references inside a group still start from the template's root.
    group.groupPrefix_ = groupPrefix_ + name + ".";
    return group;
}

// Points into the document rather than at a copy. A field that is present but null is not absent:
// Float logs it as a wrong type, while ResolveObject takes it as no target.
const nlohmann::json* TemplateFields::Raw(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
}

float TemplateFields::Float(const std::string& name, float fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    if (!v->is_number()) return WrongType(name, "a number"), fallback;
    return v->get<float>();
}

int TemplateFields::Int(const std::string& name, int fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    // JSON stores 2.0 as a floating-point number, so it is refused here although its value is
    // whole.
    if (!v->is_number_integer()) return WrongType(name, "an integer"), fallback;
    return v->get<int>();
}

bool TemplateFields::Bool(const std::string& name, bool fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    if (!v->is_boolean()) return WrongType(name, "true or false"), fallback;
    return v->get<bool>();
}

std::string TemplateFields::String(const std::string& name, const std::string& fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    if (!v->is_string()) return WrongType(name, "text"), fallback;
    return v->get<std::string>();
}

Vec2 TemplateFields::Vector2(const std::string& name, Vec2 fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    auto out = ReadVector<Vec2>(*v);
    if (!out) return WrongType(name, "[x, y]"), fallback;
    return *out;
}

Vec3 TemplateFields::Vector3(const std::string& name, Vec3 fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    auto out = ReadVector<Vec3>(*v);
    if (!out) return WrongType(name, "[x, y, z]"), fallback;
    return *out;
}

Vec4 TemplateFields::Color(const std::string& name, Vec4 fallback) const {
    const auto* v = Raw(name);
    if (!v) return fallback;
    // Three numbers get an alpha of 1, so [1, 0, 0] becomes (1, 0, 0, 1). Four numbers fail the
    // length test in ReadVector and go on to the Vec4 read.
    if (auto rgb = ReadVector<Vec3>(*v)) return Vec4(*rgb, 1.0f);
    auto out = ReadVector<Vec4>(*v);
    if (!out) return WrongType(name, "[r, g, b] or [r, g, b, a]"), fallback;
    return *out;
}

std::vector<float> TemplateFields::Floats(const std::string& name) const {
    std::vector<float> out;
    const auto* v = Raw(name);
    if (!v) return out;
    if (!v->is_array()) return WrongType(name, "a list of numbers"), out;
    // Items of another type are dropped without a log line and later ones move up: [1, "a", 3]
    // gives {1, 3}.
    for (const auto& item : *v)
        if (item.is_number()) out.push_back(item.get<float>());
    return out;
}

std::vector<std::string> TemplateFields::Strings(const std::string& name) const {
    std::vector<std::string> out;
    const auto* v = Raw(name);
    if (!v) return out;
    if (!v->is_array()) return WrongType(name, "a list of texts"), out;
    for (const auto& item : *v)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

SceneObject* TemplateFields::ResolveObject(const nlohmann::json& ref) const {
    if (ref.is_null()) return nullptr;
    // The order matters: operator[] on a const JSON object requires that the key exists, so
    // contains has to come first.
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
        Log::Error("TemplateFields::Resolve", "{}: a reference must look like {{\"ref\": \"path\"}}", templatePath_);
        return nullptr;
    }
    std::string path = ref["ref"].get<std::string>();
    // A part shared between templates (the rider on every bike) reaches its host through "..":
    // each leading ".." climbs one parent above the template's root.
    Transform* from = &root_.transform();
    // "../Seat" climbs once, loses three characters and becomes "Seat"; a bare ".." loses two and
    // becomes empty, which selects the parent itself. Climbing past the top makes from null, which
    // ends the loop and counts as not found.
    while (from && (path == ".." || path.starts_with("../"))) {
        from = from->parent();
        path.erase(0, path.size() > 2 ? 3 : 2);
    }
    Transform* target = !from ? nullptr : path.empty() ? from : from->Find(path);
    if (!target) {
        Log::Error("TemplateFields::Resolve", "{}: no object at '{}'", templatePath_, path);
        return nullptr;
    }
    return &target->sceneObject();
}

Component* TemplateFields::ResolveComponent(const nlohmann::json& ref) const {
    SceneObject* object = ResolveObject(ref);
    if (!object) return nullptr;
    const auto component = ref.find("component");
    if (component != ref.end() && !component->is_string()) {
        Log::Error("TemplateFields::Resolve", "{}: a reference's \"component\" must be a type name", templatePath_);
        return nullptr;
    }
    const std::string type = component != ref.end() ? component->get<std::string>() : std::string{};
    // Without a "component" key the first component matches, whatever its type. With one, the
    // first component of that type name wins, so a second of the same type cannot be reached this
    // way.
    for (auto& c : object->components())
        if (type.empty() || c->TypeName() == type) return c.get();
    Log::Error("TemplateFields::Resolve", "{}: '{}' has no component '{}'", templatePath_, object->name(), type);
    return nullptr;
}

SceneObject* TemplateFields::Object(const std::string& name) const {
    const auto* v = Raw(name);
    return v ? ResolveObject(*v) : nullptr;
}

Component* TemplateFields::ComponentRef(const std::string& name) const {
    const auto* v = Raw(name);
    return v ? ResolveComponent(*v) : nullptr;
}

std::vector<SceneObject*> TemplateFields::Objects(const std::string& name) const {
    std::vector<SceneObject*> out;
    const auto* v = Raw(name);
    if (!v || !v->is_array()) return out;
    // References that resolve to nothing are left out, so the list holds no nulls but can be
    // shorter than the JSON one.
    for (const auto& item : *v)
        if (SceneObject* o = ResolveObject(item)) out.push_back(o);
    return out;
}

}  // namespace Vantoro::Engine
