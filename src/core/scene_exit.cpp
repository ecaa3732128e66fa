/*
 * Lowers the time scale and physics step frame by frame in a coroutine, then ends the tweens,
 * restores time and loads the scene.
 */
#include "core/scene_exit.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/tween/tweener.h"

namespace Vantoro::Core {

float SceneExit::TimeScaleFor(float remaining, float total) {
    // Halfway, 0.125 / 0.25 + 0.05 gives 0.55; at the start 1.05 is clamped to 1.
    return std::clamp(remaining / total + 0.05f, 0.0f, 1.0f);
}

Engine::Routine SceneExit::SlowDownAndLoad(Engine::Engine& engine, std::string sceneName) {
    Engine::Time& time = engine.time();
    const float total = SLOW_DOWN_TIME;
    float remaining = total;
    const float rememberedStep = time.fixedDeltaTime();
    while (remaining > 0.0f) {
        const float scale = TimeScaleFor(remaining, total);
        time.SetTimeScale(scale);
        // Scaled from the remembered step, not the current one, so the factors do not compound
        // from frame to frame.
        time.SetFixedDeltaTime(rememberedStep * scale);
        remaining -= time.deltaTime();
        co_await Engine::NextFrame{};
    }
    if (auto* tweens = engine.GetSubsystem<Engine::Tweener>()) tweens->KillAll();
    time.SetTimeScale(1.0f);
    time.SetFixedDeltaTime(rememberedStep);
    engine.scenes().LoadScene(sceneName);
}

}  // namespace Vantoro::Core
