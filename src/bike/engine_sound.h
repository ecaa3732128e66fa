#pragma once
// The engine note: a bank of looping recordings from idle to flat out cross-faded and pitched by
// the engine speed, a turbine whine over them, or for a pedal bike the freewheel and the chain.
// With no sources given in the template it makes its own from the shipped engine loops.
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class AudioSource;
}

namespace Vantoro::Gameplay::Bike {

class EngineSound : public Engine::Component {
public:
    static EngineSound* Instance() { return instance_; }
    ~EngineSound() override;
    std::string_view TypeName() const override { return "EngineSound"; }
    static void DeclareFields(Engine::FieldList<EngineSound>& f);

    std::vector<Engine::Ref<Engine::AudioSource>> engineRPMsounds;
    Engine::Ref<Engine::AudioSource> turbine;
    float RPMvalue = 0.0f;
    float pitch = 1.0f;
    bool bicycle = false;
    float acceleration = 0.0f;

    // What the sources are set to for the current values; applied every frame.
    struct Voice {
        float volume = 0.0f;
        float pitch = 1.0f;
    };
    Voice VoiceOf(std::size_t index, std::size_t count) const;
    Voice TurbineVoice() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateSourcesFromShippedLoops();
    static inline EngineSound* instance_ = nullptr;
};

}  // namespace Vantoro::Gameplay::Bike
