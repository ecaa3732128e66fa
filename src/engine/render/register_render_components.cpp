/*
 * Ties the concrete render component types to the names the registry knows them by, in one call on
 * a registry the caller supplies.
 */
#include "engine/render/register_render_components.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/physics_debug_draw.h"
#include "engine/render/skid_marks.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Engine {

// RenderComponent itself is abstract and so has no entry. Assets refer to components by these
// strings, so renaming one breaks the data that uses it.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<SkidMarks>("SkidMarks");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<PhysicsDebugDraw>("PhysicsDebugDraw");
}

}  // namespace Vantoro::Engine
