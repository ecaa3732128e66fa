#pragma once
// Makes the render components available to templates and scene assets by type name:
// "Camera", "Light", "MeshRenderer", "SkinnedMeshRenderer", "ParticleSystem", "SkidMarks",
// "LineRenderer". Field names are listed in docs/engine_render.md.
namespace Vantoro::Engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Vantoro::Engine
