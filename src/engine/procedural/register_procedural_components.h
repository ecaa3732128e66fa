#pragma once
// Makes "ProceduralMesh" available to templates and scene assets.
namespace Vantoro::Engine {

class ComponentRegistry;

void RegisterProceduralComponents(ComponentRegistry& registry);

}  // namespace Vantoro::Engine
