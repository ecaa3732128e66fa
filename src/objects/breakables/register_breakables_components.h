/*
 * Declares the breakables' registration; a forward declaration of the registry is enough for a
 * reference.
 */
#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

void RegisterBreakablesComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
