/*
 * Binds the ProceduralMesh type to its string name in the registry the caller passes in.
 */
#include "engine/procedural/register_procedural_components.h"

#include "engine/procedural/procedural_mesh.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Engine {

void RegisterProceduralComponents(ComponentRegistry& registry) { registry.Register<ProceduralMesh>("ProceduralMesh"); }

}  // namespace Vantoro::Engine
