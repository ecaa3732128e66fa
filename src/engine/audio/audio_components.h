#pragma once
namespace Vantoro::Engine {
class ComponentRegistry;
// Makes the audio components available to templates and scene assets by name.
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace Vantoro::Engine
