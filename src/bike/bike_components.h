#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Gameplay::Bike {

// Makes the bike's, wheels' and follow camera's component types available to templates and scenes.
void RegisterBikeComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Gameplay::Bike
