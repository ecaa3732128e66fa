#pragma once
// On physical props: a hard enough hit from an object on one of the listed layers plays the prop's
// effect where the prop is, louder for harder hits, with a little random variation.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace Vantoro::Frontend {

class OnImpactSound : public Engine::Component {
public:
    std::string_view TypeName() const override { return "OnImpactSound"; }

    std::string sound;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    float hitMin = 3.0f;
    float hitMax = 20.0f;
    bool randomizeVolume = true;
    float volumeMin = 0.4f;
    float volumeMax = 0.9f;
    bool randomizePitch = true;
    float pitchMin = 0.8f;
    float pitchMax = 1.2f;

    // A new contact: the other object's layer and the size of the impulse of the step it began in.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    // A contact with an object on `otherLayer` whose impulse has magnitude `impulse`.
    void OnImpact(int otherLayer, float impulse);

    // The volume of a hit before randomisation: impulse / hitMax. Above 1 it plays at full volume.
    float ImpactVolume(float impulse) const;

private:
    float RandomIn(float low, float high) const;
};

}  // namespace Vantoro::Frontend
