#pragma once
// Registers the rider's component types under their template names.
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Gameplay::Rider {

void RegisterRiderComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Gameplay::Rider
