#pragma once
// Makes "MoverObject", "MoverRotatorObject", "RotatorObject", "RotatorFullObject" and
// "HandleGeometry" available to templates by type name.
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

void RegisterMoverComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
