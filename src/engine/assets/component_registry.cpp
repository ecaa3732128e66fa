/*
 * Maps type names to factories and field sets, so a component can be made from its name alone.
 */
#include "engine/assets/component_registry.h"

#include "engine/platform/log.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(const std::string& typeName, Factory factory, std::shared_ptr<const FieldSet> fields) {
    // Registering a name again replaces its entry. A null field set becomes an empty one, so
    // Fields returns null only for an unknown name; the entry shares ownership of the set that
    // Fields points to.
    types_[typeName] = Entry{std::move(factory), fields ? std::move(fields) : std::make_shared<FieldSet>()};
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = types_.find(typeName);
    if (it == types_.end()) {
        Log::Error("ComponentRegistry::Create", "unknown component type '{}'", typeName);
        return nullptr;
    }
    return it->second.factory();
}

const FieldSet* ComponentRegistry::Fields(const std::string& typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second.fields.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : types_) names.push_back(name);
    return names;
}

}  // namespace Vantoro::Engine
