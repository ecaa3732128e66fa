// The three shipped sceneries ridden 2 km: every tile strip keeps the whole view filled.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/assets/template_report_capture.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/parallax/parallax_level.h"

namespace Vantoro::Objects {
namespace {

// The follow camera sits about 6 m in front of the track; at 60 degrees vertically on a 16:9
// screen it sees tan(30°) × 16 / 9 ≈ 1.03 times its distance to either side.
constexpr float CAMERA_X = 6.0f;
constexpr float HALF_VIEW_PER_METRE = 1.03f;

// The farther a piece lies behind the track, the wider the view is at its depth, so the deepest
// piece of a layer sets the width to fill. A piece at x = -14 is 20 m from the camera and needs 20
// × 1.03 = 20.6 m on each side.
TEST(ShippedSceneries, EveryStripFillsTheViewOverTwoKilometres) {
    for (const char* location : {"Desert", "Arctic", "Forest"}) {
        SCOPED_TRACE(location);
        Engine::Engine engine{Engine::EngineConfig{true}};
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        Engine::TemplateReportCapture reports;
        Engine::SceneObject& camera = engine.CreateObject("Camera");
        Engine::SceneObject* scenery = Engine::TemplateLibrary::Global().Instantiate(engine, std::string("Locations/") + location);
        ASSERT_NE(scenery, nullptr);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(reports.lines().empty()) << reports.lines().front();
        auto* parallax = scenery->GetComponent<ParallaxLevel>();
        ASSERT_NE(parallax, nullptr);
        parallax->Construct(&camera.transform());
        bool sawStrip = false;
        for (float z = 0.0f; z <= 2000.0f; z += 7.0f) {  // 7 m a frame: faster than any ride
            camera.transform().SetPosition({CAMERA_X, 3.0f, z});
            engine.Tick(1.0f / 30.0f);
            for (const auto& layer : parallax->groundLayers) {
                if (layer.type != GroundLayer::Type::Block) continue;
                sawStrip = true;
                // Starting deepest at 0 means the view is taken at the track's plane or behind it,
                // so halfView is at least 6.18 m.
                float first = 1e9f, last = -1e9f, deepest = 0.0f;
                for (const auto& tile : layer.groundBlock) {
                    first = std::min(first, tile->transform().position().z);
                    last = std::max(last, tile->transform().position().z);
                    for (const auto* piece : tile->transform().children()) deepest = std::min(deepest, piece->position().x);
                }
                const float halfView = (CAMERA_X - deepest) * HALF_VIEW_PER_METRE;
                // Tile positions are centres, so half a width is added on each side to reach the
                // outer edges.
                ASSERT_LE(first - layer.blockWidth * 0.5f, z - halfView) << layer.name << " leaves the left of the view empty at " << z;
                ASSERT_GE(last + layer.blockWidth * 0.5f, z + halfView) << layer.name << " leaves the right of the view empty at " << z;
            }
        }
        // A location without any Block layer would skip every check above, so at least one is
        // required.
        EXPECT_TRUE(sawStrip);
    }
}

}  // namespace
}  // namespace Vantoro::Objects
