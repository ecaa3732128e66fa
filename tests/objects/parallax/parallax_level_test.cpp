/*
 * Builds small sceneries from JSON layers, moves a camera along z, ticks the engine and checks
 * where the pieces of a ParallaxLevel end up. ParallaxScene does the setup for each test: it
 * registers the components, stores a template, instantiates it and hands the camera's transform to
 * the component. A test then sets the camera, runs a frame and reads positions back, in that
 * order, because the layers respond during the tick. The component registry and the template
 * library are global and shared by every scene, while each scene has its own engine.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/assets/template_report_capture.h"
#include "engine/render/register_render_components.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/parallax/parallax_level.h"
#include "objects/parallax/register_parallax_components.h"

namespace Vantoro::Objects {
namespace {

// Seconds per tick. Thirty ticks make one second, so over 30 frames a layer's travel in metres
// equals its moveSpeed.
constexpr float FRAME = 1.0f / 30.0f;

// A scenery with one layer of `count` empty pieces under "Pieces", and a camera to follow.
class ParallaxScene {
public:
    // The component type has to be registered before Instantiate reads the template, and Construct
    // comes last because it needs both the component and the camera. The layer is taken by value,
    // so a test can pass a shared constant.
    explicit ParallaxScene(nlohmann::json layer, int count = 5, int seed = 1) {
        RegisterParallaxComponents(Engine::ComponentRegistry::Global());
        nlohmann::json pieces = nlohmann::json::array();
        for (int i = 0; i < count; ++i) pieces.push_back({{"name", "Piece" + std::to_string(i)}});
        // Points the layer at the child object named "Pieces" below, replacing any groundBlock the
        // caller gave.
        layer["groundBlock"] = "Pieces";
        const nlohmann::json scenery = {
            {"name", "Scenery"},
            {"components", {{{"type", "ParallaxLevel"}, {"fields", {{"direction", "Z"}, {"seed", seed}, {"groundLayers", {layer}}}}}}},
            {"children", {{{"name", "Pieces"}, {"children", pieces}}}}};
        // The counter gives each scene its own template path. Without it, scenes in the same run
        // would share one entry in the global library even though their layers and seeds differ.
        static int made = 0;
        const std::string path = "Test/Parallax" + std::to_string(made++);
        Engine::TemplateLibrary::Global().Add(path, scenery);
        camera_ = &engine_.CreateObject("Camera");
        root_ = Engine::TemplateLibrary::Global().Instantiate(engine_, path);
        parallax_ = root_->GetComponent<ParallaxLevel>();
        parallax_->Construct(&camera_->transform());
    }

    void Frame() { engine_.Tick(FRAME); }
    // Only z varies. The fixed height of 3 lets a test notice a layer that wrongly adds the
    // camera's height.
    void MoveCameraTo(float z) { camera_->transform().SetPosition({0.0f, 3.0f, z}); }
    // The pieces' coordinates along z, in the layer's current order.
    std::vector<float> Zs() const {
        // The list is not sorted here, so comparing it with ascending values checks the order of
        // the list as well as the positions.
        std::vector<float> zs;
        for (const auto& piece : parallax_->groundLayers[0].groundBlock) zs.push_back(piece->transform().position().z);
        return zs;
    }
    // Looks the piece up by path under the scenery and returns its world position. It cannot be
    // used once a piece has been reparented to the camera, because the path no longer leads to it.
    Engine::Vec3 PositionOf(const std::string& name) const { return root_->transform().Find("Pieces/" + name)->position(); }

    Engine::Engine& engine() { return engine_; }
    Engine::SceneObject& camera() { return *camera_; }
    Engine::SceneObject& root() { return *root_; }
    ParallaxLevel& parallax() { return *parallax_; }

private:
    Engine::Engine engine_{Engine::EngineConfig{true}};
    // Borrowed pointers to objects made by engine_. After a test destroys the root, root_ and
    // parallax_ must not be used again.
    Engine::SceneObject* camera_ = nullptr;
    Engine::SceneObject* root_ = nullptr;
    ParallaxLevel* parallax_ = nullptr;
};

// With a moveSpeed of 0 the strip has no drift, so any movement comes from relaying the tiles.
nlohmann::json BlockLayer(float width) { return {{"name", "Strip"}, {"type", "Block"}, {"blockWidth", width}, {"moveSpeed", 0}}; }

// The size check must come first, since the loop indexes both vectors. A failed ASSERT leaves only
// this helper, not the calling test.
void ExpectZs(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "tile " << i;
}

// The middle tile belongs at the multiple of the width nearest the camera. At z = 6 with width 10
// that is 10, so the five centres run from -10 to 30; at -123 it is -120, giving -140 to -100.
TEST(ParallaxBlock, RelaysTheStripAroundTheCamera) {
    struct Case {
        const char* what;
        float cameraZ;
        std::vector<float> tiles;
    };
    const Case cases[] = {
        {"camera over the middle tile", 0.0f, {-20, -10, 0, 10, 20}},
        {"camera still within the middle tile", 4.9f, {-20, -10, 0, 10, 20}},
        {"a step past the middle tile: the first tile goes to the end", 6.0f, {-10, 0, 10, 20, 30}},
        {"a step back past it: the last tile comes to the front", -6.0f, {-30, -20, -10, 0, 10}},
        {"a jump of 3.5 tiles ties to even (k = 4)", 35.0f, {20, 30, 40, 50, 60}},
        {"a jump far behind", -123.0f, {-140, -130, -120, -110, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParallaxScene scene(BlockLayer(10.0f));
        // A first frame at 0 settles the strip, so each case starts from the same layout before
        // the camera moves.
        scene.MoveCameraTo(0.0f);
        scene.Frame();
        scene.MoveCameraTo(c.cameraZ);
        scene.Frame();
        ExpectZs(scene.Zs(), c.tiles);
    }
}

// Positions alone would not show which tile went where, so this checks names. Each move takes the
// first tile to the end: 01234 becomes 12340, 23401, 34012 and finally 40123.
TEST(ParallaxBlock, AJumpOfFourTilesRotatesTheListFourTimes) {
    ParallaxScene scene(BlockLayer(10.0f));
    scene.MoveCameraTo(0.0f);
    scene.Frame();
    scene.MoveCameraTo(35.0f);
    scene.Frame();
    // Piece4 was last; four moves to the left put it first.
    const auto& order = scene.parallax().groundLayers[0].groundBlock;
    std::vector<std::string> names;
    for (const auto& piece : order) names.push_back(piece->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Piece4", "Piece0", "Piece1", "Piece2", "Piece3"}));
}

// Riding 2 km forward and back, at riding speed and with checkpoint jumps: after every frame the
// tiles sit edge to edge with at least one and a half tiles on either side of the camera, and each
// place along the track always shows the same tile, so the strip neither gaps nor jumps.
TEST(ParallaxBlock, NoGapOpensOverTwoKilometres) {
    // Five tiles of 12 m reach 30 m either way from the middle centre. A camera at most 6 m off
    // that centre still has 24 m on each side, above the 18 m demanded below.
    const float width = 12.0f;
    ParallaxScene scene(BlockLayer(width));
    std::vector<float> path;
    for (float z = 0.0f; z <= 2000.0f; z += 0.9f) path.push_back(z);  // 27 m/s
    for (float z = 2000.0f; z >= 1500.0f; z -= 2.3f) path.push_back(z);
    for (float z : {1500.0f, 40.0f, 777.7f, -61.0f, 2000.0f}) path.push_back(z);  // checkpoint returns
    // The name of the tile first seen at each slot, with slots counted modulo the five tiles.
    std::map<long, std::string> tileAtSlot;
    for (float z : path) {
        scene.MoveCameraTo(z);
        scene.Frame();
        std::vector<std::pair<float, std::string>> tiles;
        for (const auto& piece : scene.parallax().groundLayers[0].groundBlock)
            tiles.emplace_back(piece->transform().position().z, piece->name());
        // Pairs compare by z first, so the gap check does not depend on the order of the layer's
        // list.
        std::sort(tiles.begin(), tiles.end());
        for (std::size_t i = 1; i < tiles.size(); ++i)
            ASSERT_NEAR(tiles[i].first - tiles[i - 1].first, width, 1e-3f) << "gap with the camera at " << z;
        ASSERT_LE(tiles.front().first - width * 0.5f, z - 1.5f * width) << "camera at " << z;
        ASSERT_GE(tiles.back().first + width * 0.5f, z + 1.5f * width) << "camera at " << z;
        for (const auto& [tileZ, name] : tiles) {
            const long slot = std::lround(tileZ / width);
            // In C++ the remainder keeps the sign of the dividend, so 5 is added before the second
            // modulo: slot -7 gives -2, then 3. emplace leaves an existing entry alone, so the
            // first name seen is what later frames are compared with.
            const auto [it, fresh] = tileAtSlot.emplace(((slot % 5) + 5) % 5, name);
            ASSERT_EQ(it->second, name) << "slot " << slot << " changed its tile with the camera at " << z;
        }
    }
}

// The strips are 400 m wide so that a 10 m camera move stays within the middle tile and no relay
// disturbs the measured travel.
TEST(ParallaxLayers, EachLayerMovesAtItsRate) {
    struct Case {
        const char* what;
        nlohmann::json layer;
        // Expected z travel of the first piece while the camera travels 10 m in 30 frames.
        float travel;
    };
    const Case cases[] = {
        {"a still strip stays where it lies", BlockLayer(400.0f), 0.0f},
        {"a drifting strip drifts by its speed",
         {{"type", "Block"}, {"blockWidth", 400.0f}, {"animMoveDirection", "Z"}, {"moveSpeed", -2.0f}}, -2.0f},
        {"a sky layer follows the camera", {{"type", "Static"}, {"offset", {-90, 20, 5}}}, 10.0f},
        {"a cloud drifts by its speed", {{"type", "Animated"}, {"visibleLimit", 100}, {"animMoveDirection", "Z"}, {"moveSpeed", 1.5f}},
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParallaxScene scene(c.layer, 1);
        scene.MoveCameraTo(0.0f);
        scene.Frame();
        // Measured after the first frame, so that the initial placement does not count as travel.
        const Engine::Vec3 before = scene.PositionOf("Piece0");
        for (int frame = 1; frame <= 30; ++frame) {
            scene.MoveCameraTo(frame * (10.0f / 30.0f));
            scene.Frame();
        }
        const Engine::Vec3 after = scene.PositionOf("Piece0");
        EXPECT_NEAR(after.z - before.z, c.travel, 1e-3f);
        EXPECT_FLOAT_EQ(after.x, before.x) << "moved in depth";
        EXPECT_FLOAT_EQ(after.y, before.y) << "moved in height";
    }
}

// Along z the offset is added to the camera, 321 + 5 = 326. Had the height been followed too, y
// would be 23 instead of 20.
TEST(ParallaxLayers, ASkyLayerKeepsItsOffsetFromTheCameraAlongTheTrack) {
    ParallaxScene scene({{"type", "Static"}, {"offset", {-90, 20, 5}}}, 1);
    scene.MoveCameraTo(321.0f);
    scene.Frame();
    const Engine::Vec3 p = scene.PositionOf("Piece0");
    EXPECT_FLOAT_EQ(p.x, -90.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);  // the camera's height is not followed
    EXPECT_FLOAT_EQ(p.z, 326.0f);
}

TEST(ParallaxLayers, APieceStuckToTheCameraRidesUnderItUnturnedAndLeavesWithTheScenery) {
    ParallaxScene scene({{"type", "Static"}, {"copyPosition", true}, {"offset", {-50, 10, 0}}}, 1);
    // The reference is taken before the first frame, because that frame moves the piece under the
    // camera and the lookup by path would then fail.
    Engine::SceneObject& piece = scene.root().transform().Find("Pieces/Piece0")->sceneObject();
    scene.MoveCameraTo(40.0f);
    scene.Frame();
    ASSERT_EQ(piece.transform().parent(), &scene.camera().transform());
    EXPECT_FLOAT_EQ(piece.transform().position().z, 40.0f);
    EXPECT_FLOAT_EQ(piece.transform().position().x, -50.0f);
    scene.camera().transform().SetEulerAngles({15.0f, 0.0f, 0.0f});
    scene.Frame();
    // A rotation and its negated quaternion are the same turn, hence the absolute value.
    // Inheriting the 15 degree pitch would give w = cos(7.5°), about 0.991, well outside the
    // tolerance.
    const Engine::Quat q = piece.transform().rotation();
    EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-5f) << "the piece turned with the camera";

    // The piece now hangs under the camera, so disabling the scenery does not reach it through the
    // hierarchy. activeSelf reads the piece's own flag, which has to be switched along with the
    // scenery.
    scene.root().SetActive(false);
    EXPECT_FALSE(piece.activeSelf()) << "a disabled scenery keeps showing its sky";
    scene.root().SetActive(true);
    EXPECT_TRUE(piece.activeSelf());

    // The Ref tests false once its object is gone, whereas the plain reference would dangle. The
    // check follows another frame, so the piece need not vanish within Destroy itself.
    Engine::Ref<Engine::SceneObject> ref(&piece);
    scene.engine().Destroy(scene.root());
    scene.Frame();
    EXPECT_FALSE(ref) << "the piece outlived its scenery under the camera";
}

// At 30 m/s a piece moves 1 m per frame. Going ahead it passes +20, is put back at -20 and drifts
// on in the same frame, so it is found at -19; the other direction mirrors this at 19.
TEST(ParallaxAnimated, APieceThatLeavesTheBandComesBackFromTheOtherSide) {
    struct Case {
        const char* what;
        float moveSpeed;
        float expectedAfterWrap;  // relative to the camera
    };
    const Case cases[] = {
        {"drifting ahead past the band reappears behind", 30.0f, -20.0f},
        {"falling behind past the band reappears ahead", -30.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParallaxScene scene({{"type", "Animated"}, {"visibleLimit", 20}, {"animMoveDirection", "Z"}, {"moveSpeed", c.moveSpeed}}, 1);
        scene.MoveCameraTo(0.0f);
        bool wrapped = false;
        for (int frame = 0; frame < 200 && !wrapped; ++frame) {
            const float before = scene.PositionOf("Piece0").z;
            scene.Frame();
            const float after = scene.PositionOf("Piece0").z;
            // Ordinary drift is 1 m a frame and a wrap is about 40 m, so 5 m tells them apart.
            if (std::fabs(after - before) > 5.0f) {
                wrapped = true;
                // Re-placed at the edge, then drifted by one frame.
                EXPECT_NEAR(after, c.expectedAfterWrap + c.moveSpeed * FRAME, 1e-3f);
            }
            // A piece may overshoot the limit by one frame's drift before it is wrapped.
            ASSERT_LE(std::fabs(after), 20.0f + std::fabs(c.moveSpeed) * FRAME + 1e-3f);
        }
        // Without this, a piece that never wrapped would pass. Two hundred frames cover 200 m, far
        // more than the 40 m band.
        EXPECT_TRUE(wrapped);
    }
}

// A checkpoint return moves the camera hundreds of metres in one frame: the drifting pieces are
// spread over the band around it again rather than all queued on one edge.
TEST(ParallaxAnimated, ACameraJumpSpreadsThePiecesOverTheBand) {
    // With a moveSpeed of 0, the final positions come from the placement alone. Pieces queued on
    // one edge would have a spread near 0, while the check asks for more than a quarter of the 80
    // m band.
    ParallaxScene scene({{"type", "Animated"}, {"visibleLimit", 40}, {"animMoveDirection", "Z"}, {"moveSpeed", 0}}, 12);
    scene.MoveCameraTo(0.0f);
    scene.Frame();
    scene.MoveCameraTo(900.0f);
    scene.Frame();
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 12; ++i) {
        const float z = scene.PositionOf("Piece" + std::to_string(i)).z;
        EXPECT_LE(std::fabs(z - 900.0f), 40.0f);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_GT(highest - lowest, 20.0f) << "the pieces bunched up";
}

TEST(ParallaxAnimated, RandomOffsetsStayInRangeAndRepeatWithTheSeed) {
    const nlohmann::json layer = {{"type", "Animated"}, {"visibleLimit", 30}, {"animMoveDirection", "Z"}, {"moveSpeed", 0},
                                  {"randomOffset", true}, {"offsetRange", {2, 5, 0}}, {"offset", {-80, 25, 0}}};
    // Two scenes share seed 7 and the third uses 8. All three are alive together, each in its own
    // engine.
    ParallaxScene a(layer, 8, 7), b(layer, 8, 7), other(layer, 8, 8);
    for (ParallaxScene* scene : {&a, &b, &other}) scene->Frame();
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Piece" + std::to_string(i);
        const Engine::Vec3 p = a.PositionOf(name);
        // Compared exactly, since the same seed must lead to the same numbers and not merely close
        // ones.
        EXPECT_EQ(p, b.PositionOf(name)) << "same seed, different place";
        // One piece in a different place is enough, as two seeds may still agree on some pieces.
        differs |= p != other.PositionOf(name);
        EXPECT_LE(std::fabs(p.x + 80.0f), 2.0f);
        EXPECT_LE(std::fabs(p.y - 25.0f), 5.0f);
        EXPECT_LE(std::fabs(p.z), 30.0f);
    }
    EXPECT_TRUE(differs) << "the seed changes nothing";
}

// No piece may keep its own index, which a plain shuffle does not ensure. Two pieces can only be
// swapped, and three have just two valid orders, 120 and 201, so small counts are the strictest
// cases.
TEST(ParallaxBlock, ARandomOrderMovesEveryPiece) {
    for (int count : {2, 3, 7}) {
        nlohmann::json layer = BlockLayer(10.0f);
        layer["randomOrder"] = true;
        ParallaxScene scene(layer, count);
        scene.Frame();
        const auto& order = scene.parallax().groundLayers[0].groundBlock;
        ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) EXPECT_NE(order[i]->name(), "Piece" + std::to_string(i)) << count << " pieces";
    }
}

TEST(ParallaxTemplate, BadLayersAreReportedAndNotUsed) {
    struct Case {
        const char* what;
        nlohmann::json layer;
    };
    const Case cases[] = {
        {"a strip without a width", {{"type", "Block"}}},
        {"an unknown type", {{"type", "Sideways"}, {"blockWidth", 5}}},
        {"an unknown key", {{"type", "Block"}, {"blockWidth", 5}, {"speed", 3}}},
        {"a negative band", {{"type", "Animated"}, {"visibleLimit", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture has to exist before the scene, because the reports are made while the
        // template is instantiated.
        Engine::TemplateReportCapture reports;
        ParallaxScene scene(c.layer);
        EXPECT_FALSE(reports.lines().empty());
        EXPECT_TRUE(scene.parallax().groundLayers.empty());
        // A component left with no layers must still get through a tick.
        scene.Frame();
    }
}

}  // namespace
}  // namespace Vantoro::Objects
