#pragma once
// One second into a scene, switches off every game behaviour except the listed ones: a still
// scene (a backdrop, a preview) that keeps only what it needs running. Engine components
// (renderers, bodies, widgets) are not behaviours and stay on.
#include <string>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Core {

class DisableAllScripts : public Engine::Component {
public:
    std::string_view TypeName() const override { return "DisableAllScripts"; }
    static void DeclareFields(Engine::FieldList<DisableAllScripts>& f);

    // Objects whose names are the type names of behaviours to keep.
    std::vector<Engine::Ref<Engine::SceneObject>> excludeScripts;
    // Namespaces whose behaviours are kept ("Vantoro::Core").
    std::vector<std::string> excludeNamespaces;

    // The namespace of a component's type ("Vantoro::Core" for Vantoro::Core::Pools).
    static std::string NamespaceOf(const Engine::Component& component);
    // Behaviours are the game's own components, not the engine's.
    static bool IsBehaviour(const Engine::Component& component);

protected:
    void Start() override;

private:
    Engine::Routine DisableAfterASecond();
    bool IsExcluded(const Engine::Component& component) const;
};

}  // namespace Vantoro::Core
