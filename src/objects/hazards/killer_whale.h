#pragma once
// A whale that leaps out of the water of an arctic level: its animation calls the two splashes,
// each restarting its particles and playing its sound where the whale is.
#include <string>

#include "engine/assets/component_fields.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class KillerWhale : public Engine::Component {
public:
    std::string_view TypeName() const override { return "KillerWhale"; }
    static void DeclareFields(Engine::FieldList<KillerWhale>& f);
    void BigSplash();
    void Splash();

    std::string bigSplashSound;
    std::string splashSound;
    Engine::Ref<Engine::ParticleSystem> bigSplashParticles;
    Engine::Ref<Engine::ParticleSystem> splashParticles;

protected:
    void Start() override;

private:
    void PlaySplash(Engine::ParticleSystem* particles, const std::string& sound);
};

}  // namespace Vantoro::Objects
