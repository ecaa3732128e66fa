#include "frontend/sound/pooled_audio_sources.h"

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "frontend/sound/sound_manager_call.h"

namespace Vantoro::Frontend {

using Engine::AudioSource;
using Engine::Log;

AudioSource* PooledAudioSources::GetFreeAudioSource() {
    // A source whose destruction is pending (with the object it was re-parented to) still exists
    // until the frame ends: handing it out, or copying it under that doomed parent, would cut the
    // sound off at once.
    std::erase_if(aSources, [](const auto& source) { return !source || source->destroyed(); });
    if (aSources.empty()) {
        Log::Error("PooledAudioSources::GetFreeAudioSource", "no source left for {}", name);
        return nullptr;
    }
    AudioSource* candidate = nullptr;
    for (const auto& source : aSources)
        if (!source->isPlaying() || source->time() > YOUNG_SOURCE_SECONDS) candidate = source.get();
    if (candidate) return candidate;
    if (aSources.size() > MAX_POOL_SIZE_BEFORE_REUSE) return aSources.front().get();
    return CopyOfFirstSource();
}

AudioSource* PooledAudioSources::CopyOfFirstSource() {
    AudioSource& first = *aSources.front();
    Engine::Engine& engine = first.engine();
    Engine::Transform* parent = first.transform().parent();
    const std::string& objectName = first.sceneObject().name();
    Engine::SceneObject& object = parent ? engine.CreateChild(objectName, *parent) : engine.CreateObject(objectName);
    auto* copy = object.AddComponent<AudioSource>();
    copy->CopySettingsFrom(first);
    object.AddComponent<SoundManagerCall>();
    aSources.emplace_back(copy);
    Log::Error("PooledAudioSources::GetFreeAudioSource", "Instantiate new source {}", objectName);
    return copy;
}

}  // namespace Vantoro::Frontend
