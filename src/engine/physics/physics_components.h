#pragma once
namespace Vantoro::Engine {

class ComponentRegistry;

// Registers the physics component types under their template names.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Vantoro::Engine
