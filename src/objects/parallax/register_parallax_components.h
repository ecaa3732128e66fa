#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Objects {

// The parallax background's component types, for templates and scenes.
void RegisterParallaxComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Objects
