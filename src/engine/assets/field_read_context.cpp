#include "engine/assets/field_read_context.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/template_report_capture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

SceneObject* FieldReadContext::ResolveObject(const nlohmann::json& ref, std::string& problem) const {
    if (ref.is_null()) return nullptr;
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
        problem = "a reference must look like {\"ref\": \"path\"}";
        return nullptr;
    }
    const std::string path = ref["ref"].get<std::string>();
    // A part shared between templates (the rider on every bike) reaches its host through "..":
    // each leading ".." climbs one parent above the template's root. Standing alone, with nothing
    // above it, the template has no host yet and the reference stays empty without a report.
    Transform* from = &root_.transform();
    std::string_view below = path;
    while (below == ".." || below.starts_with("../")) {
        from = from->parent();
        if (!from) return nullptr;
        below.remove_prefix(below.size() > 2 ? 3 : 2);
    }
    Transform* target = below.empty() ? from : from->Find(below);
    if (!target) {
        problem = fmt::format("no object at '{}'", path);
        return nullptr;
    }
    return &target->sceneObject();
}

Component* FieldReadContext::ResolveComponent(const nlohmann::json& ref, std::string& problem) const {
    SceneObject* object = ResolveObject(ref, problem);
    if (!object) return nullptr;
    const auto component = ref.find("component");
    if (component != ref.end() && !component->is_string()) {
        problem = "a reference's \"component\" must be a type name";
        return nullptr;
    }
    const std::string type = component != ref.end() ? component->get<std::string>() : std::string{};
    for (auto& c : object->components())
        if (type.empty() || c->TypeName() == type) return c.get();
    problem = fmt::format("'{}' has no component '{}'", object->name(), type);
    return nullptr;
}

void FieldReadContext::Report(std::string_view key, std::string_view problem) const {
    TemplateReportCapture::Report(fmt::format("{}: {}.{}: {}", file_, component_, key, problem));
}

}  // namespace Vantoro::Engine
