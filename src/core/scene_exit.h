#pragma once
// Leaving the play scene: time and the physics step slow down over a quarter of a second, then
// the next scene loads. The curve is clamp(remaining / total + 0.05, 0, 1), so it never stalls.
#include <string>

#include "engine/time/routine.h"

namespace Vantoro::Engine {
class Engine;
}

namespace Vantoro::Core {

class SceneExit {
public:
    static constexpr float SLOW_DOWN_TIME = 0.25f;

    static float TimeScaleFor(float remaining, float total);
    // Runs as a timed routine of the caller's component.
    static Engine::Routine SlowDownAndLoad(Engine::Engine& engine, std::string sceneName);
};

}  // namespace Vantoro::Core
