#pragma once
// On a pooled effect (explosion fire, chips): every time the pool hands the copy out it starts
// its particles afresh, and a breakable can size the chips to itself. The sizes are applied on top
// of the values the template gave, which are kept, so a big pane never leaves a small one with its
// particle budget.
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class EffectBurst : public Engine::Component {
public:
    std::string_view TypeName() const override { return "EffectBurst"; }
    static void DeclareFields(Engine::FieldList<EffectBurst>& f);

    // Chips of a shattered object: its scale, the extent of its mesh (the emission volume, and the
    // particle budget grows with its integer length), and a factor on the start speed.
    void FitTo(Engine::Vec3 scale, Engine::Vec3 meshSize, float speedFactor);

    int maxParticlesOf(std::size_t system) const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    struct Base {
        Engine::Ref<Engine::ParticleSystem> system;
        int maxParticles = 0;
        float startSpeed = 0.0f;
        float shapeRadius = 0.0f;
    };
    void RestoreBase();

    std::vector<Base> systems_;
    Engine::Vec3 baseScale_{1.0f};
};

}  // namespace Vantoro::Objects
