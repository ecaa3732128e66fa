/*
 * Passes effect requests on to the sound manager, dropping them silently when there is none, and
 * keeps the id of the fade it started last so that the next Fade or Stop ends it first.
 */
#include "frontend/sound/sound_manager_call.h"

#include "engine/scene/engine.h"
#include "frontend/sound/sound_manager.h"
#include "frontend/sound/volume_fade.h"

namespace Vantoro::Frontend {

void SoundManagerCall::PlaySfx(const std::string& name) {
    if (auto* manager = SoundManager::Instance()) manager->PlaySfx(name);
}

void SoundManagerCall::PlaySfxAtPosition(const std::string& name) {
    auto* manager = SoundManager::Instance();
    if (!manager) return;
    PositionalSfx here;
    here.parent = &transform();
    here.local = true;
    manager->PlaySfxAtPosition(name, Engine::VEC3_ZERO, here);
}

void SoundManagerCall::Fade(Engine::Ref<Engine::AudioSource> source, float fadeTime, float fadeTo) {
    // Comes before the null check, so a call without a source still ends the running fade.
    Stop();
    if (!source) return;
    fadeRoutine_ = StartRoutine(VolumeFade::Run(source, source->volume(), fadeTo, fadeTime, engine().time()));
}

void SoundManagerCall::Stop() {
    if (fadeRoutine_) StopRoutine(fadeRoutine_);
    fadeRoutine_ = 0;
}

}  // namespace Vantoro::Frontend
