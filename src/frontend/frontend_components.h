#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}
namespace Vantoro::Frontend {
// Makes the front end's components available to templates and scene assets by name.
void RegisterFrontendComponents(Engine::ComponentRegistry& registry);
}  // namespace Vantoro::Frontend
