/*
 * Registers both components under the same strings their TypeName methods return, so a rename has
 * to change both places.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace Vantoro::Engine
