#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Core {

// Makes the core's components available to templates and scene assets by name.
void RegisterCoreComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Core
