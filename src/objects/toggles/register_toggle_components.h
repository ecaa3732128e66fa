#pragma once
// Makes "ToggleScript", "ToggleLinkLines" and "RigidbodyActivated" available to templates by type name.
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

void RegisterToggleComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
