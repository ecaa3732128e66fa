// The parallax of each location's scenery while riding: one frame with the camera 1 m further
// along (30 m/s), headless so only the re-laying, following and drifting is measured besides the
// bare frame loop; the same frame without the parallax component gives that floor.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "objects/parallax/parallax_level.h"

namespace {
using namespace Vantoro;

void BM_ParallaxFrame(benchmark::State& state, const char* location, bool parallax) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Engine engine{Engine::EngineConfig{true}};
    engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
    Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
    Engine::SceneObject& camera = engine.CreateObject("Camera");
    Engine::SceneObject* scenery = Engine::TemplateLibrary::Global().Instantiate(engine, std::string("Locations/") + location);
    if (!scenery) return state.SkipWithError("no scenery");
    auto* level = scenery->GetComponent<Objects::ParallaxLevel>();
    if (!level) return state.SkipWithError("no parallax");
    level->Construct(&camera.transform());
    if (!parallax) engine.Destroy(*level);
    float z = 0.0f;
    for (auto _ : state) {
        z += 1.0f;
        camera.transform().SetPosition({6.0f, 3.0f, z});
        engine.Tick(1.0f / 30.0f);
    }
}
BENCHMARK_CAPTURE(BM_ParallaxFrame, Desert, "Desert", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParallaxFrame, Arctic, "Arctic", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParallaxFrame, Forest, "Forest", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParallaxFrame, ForestWithoutParallax, "Forest", false)->Unit(benchmark::kMicrosecond);

}  // namespace
