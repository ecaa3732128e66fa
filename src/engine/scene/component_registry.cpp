/*
 * Keeps a map from type names to factories and builds components from it on request.
 */
#include "engine/scene/component_registry.h"

#include "engine/platform/log.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so registration need not wait for another static object.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its factory.
    factories_[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    if (it == factories_.end()) {
        Log::Error("ComponentRegistry::Create", "unknown component type '{}'", typeName);
        return nullptr;
    }
    return it->second();
}

}  // namespace Vantoro::Engine
