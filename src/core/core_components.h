#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
}

namespace Vantoro::Core {

// Makes every component type the game's scenes and templates name available by that name: the
// engine's (physics, render, interface, audio) and the game's own.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

}  // namespace Vantoro::Core
