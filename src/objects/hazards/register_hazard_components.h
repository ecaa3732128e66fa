/*
 * Declares the hazard registration call; a forward declaration suffices for its reference
 * parameter.
 */
#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

void RegisterHazardComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
