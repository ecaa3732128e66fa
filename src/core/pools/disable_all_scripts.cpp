/*
 * Waits one second after Start, then disables every component that counts as a game behaviour and
 * is not excluded, and finally itself. The choice rests on the namespace in each component's
 * demangled type name and on the two exclusion lists.
 */
#include "core/pools/disable_all_scripts.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
namespace {
constexpr std::string_view ENGINE_NAMESPACE = "Vantoro::Engine";

std::string DemangledTypeName(const Engine::Component& component) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(component).name());
}
}  // namespace

void DisableAllScripts::DeclareFields(Engine::FieldList<DisableAllScripts>& f) {
    f.WriteOnly<std::vector<Engine::SceneObject*>>(
        "excludeScripts",
        [](DisableAllScripts& d, std::vector<Engine::SceneObject*> objects) {
            d.excludeScripts.assign(objects.begin(), objects.end());
        },
        "Objects named after the behaviours to keep running");
    f.Field("excludeNamespaces", &DisableAllScripts::excludeNamespaces, "Namespaces whose behaviours keep running");
}

std::string DisableAllScripts::NamespaceOf(const Engine::Component& component) {
    const std::string name = DemangledTypeName(component);
    const auto last = name.rfind("::");
    // A type outside any namespace yields an empty string, which IsBehaviour rejects.
    return last == std::string::npos ? std::string() : name.substr(0, last);
}

bool DisableAllScripts::IsBehaviour(const Engine::Component& component) {
    const std::string ns = NamespaceOf(component);
    // Both tests compare prefixes, so namespaces nested in the engine's are left alone as well.
    return ns.rfind("Vantoro", 0) == 0 && ns.rfind(ENGINE_NAMESPACE, 0) != 0;
}

bool DisableAllScripts::IsExcluded(const Engine::Component& component) const {
    for (const auto& object : excludeScripts)
        if (object && object->name() == component.TypeName()) return true;
    const std::string ns = NamespaceOf(component);
    for (const auto& excluded : excludeNamespaces)
        if (excluded == ns) return true;
    return false;
}

void DisableAllScripts::Start() { StartRoutine(DisableAfterASecond()); }

Engine::Routine DisableAllScripts::DisableAfterASecond() {
    co_await Engine::WaitSeconds{1.0f};
    for (auto* component : engine().FindObjectsOfType<Engine::Component>(true)) {
        // Skips itself here and is switched off after the loop.
        if (component == this || !IsBehaviour(*component) || IsExcluded(*component)) continue;
        component->SetEnabled(false);
    }
    SetEnabled(false);
}

}  // namespace Vantoro::Core
