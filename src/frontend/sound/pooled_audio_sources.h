#pragma once
// The sources of one effect. The first source is the pool's template; the pool grows by copying
// it while it is small and otherwise steals the first source, so a burst of one effect can never
// create sources without bound.
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"

namespace Vantoro::Frontend {

class PooledAudioSources {
public:
    static constexpr float YOUNG_SOURCE_SECONDS = 0.05f;
    static constexpr std::size_t MAX_POOL_SIZE_BEFORE_REUSE = 4;

    std::string name;
    std::vector<Engine::Ref<Engine::AudioSource>> aSources;
    // Real time of the last start; "never" until the effect first plays.
    double lastPlayTime = -std::numeric_limits<double>::infinity();

    // Drops destroyed sources (and those being destroyed), then takes the last source that is idle
    // or past its first moments.
    // Null (logged) when every source of the pool has been destroyed.
    Engine::AudioSource* GetFreeAudioSource();

private:
    Engine::AudioSource* CopyOfFirstSource();
};

}  // namespace Vantoro::Frontend
