#pragma once
// Registers the interface components by type name, so templates and scene assets can build menus.
namespace Vantoro::Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Vantoro::Engine
