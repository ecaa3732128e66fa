#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

// Every component type of the level objects, by the name templates use.
void RegisterObjectComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
