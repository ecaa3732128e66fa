/*
 * Finds two particle systems by child name in Start; each splash then passes one system and one
 * sound to the shared PlaySplash. The two halves are independent: a missing child or system leaves
 * a null and only the sound plays, while an empty sound name or an absent sound manager drops only
 * the sound.
 */
#include "objects/hazards/killer_whale.h"

#include "engine/scene/transform.h"
#include "frontend/sound/sound_manager.h"

namespace Vantoro::Objects {

void KillerWhale::DeclareFields(Engine::FieldList<KillerWhale>& f) {
    f.Field("bigSplashSound", &KillerWhale::bigSplashSound, "Sound effect of the leap out of the water");
    f.Field("splashSound", &KillerWhale::splashSound, "Sound effect of the dive back in");
}

void KillerWhale::Start() {
    auto find = [this](const char* name) -> Engine::ParticleSystem* {
        Engine::Transform* child = transform().Find(name);
        return child ? child->sceneObject().GetComponent<Engine::ParticleSystem>() : nullptr;
    };
    bigSplashParticles = find("BigSplashParticles");
    splashParticles = find("SplashParticles");
}

void KillerWhale::BigSplash() { PlaySplash(bigSplashParticles.get(), bigSplashSound); }
void KillerWhale::Splash() { PlaySplash(splashParticles.get(), splashSound); }

void KillerWhale::PlaySplash(Engine::ParticleSystem* particles, const std::string& sound) {
    if (particles) {
        // A burst still running is stopped first, so a splash that follows quickly starts afresh.
        if (particles->isPlaying()) particles->Stop();
        particles->Play();
    }
    if (auto* manager = Frontend::SoundManager::Instance(); manager && !sound.empty())
        manager->PlaySfxAtPosition(sound, transform().position());
}

}  // namespace Vantoro::Objects
