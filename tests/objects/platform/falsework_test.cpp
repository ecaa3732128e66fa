// The falsework tower: pieces for each height, the layer's depth, the box and the editor drawing.
#include <gtest/gtest.h>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"
#include "objects/platform/falsework.h"
#include "platform_scene.h"

namespace Vantoro::Objects::Testing {
namespace {

using Engine::Vec3;

// One-unit pieces; the drawing starts at half a unit tall.
const char* const FALSEWORK = R"({"name": "Falsework", "components": [
    {"type": "BoxCollider", "fields": {"size": [0.5, 1, 0.5]}},
    {"type": "Falsework", "fields": {"height": 3, "itemTemplate": "Test/Piece", "rendTransform": {"ref": "Drawing"},
                                     "snapPoints": [{"ref": "Middle"}, {"ref": "TopA"}, {"ref": "TopB"}]}}],
  "children": [{"name": "Drawing", "scale": [1, 0.5, 1]}, {"name": "Middle", "position": [0.3, 0, 0]},
               {"name": "TopA", "position": [0, 0, 0.2]}, {"name": "TopB"}]})";

// Puts one tower in a scene together with an event manager and a play session state. Both are
// reached through global pointers into this fixture, so every test must set them and clear them
// again.
class FalseworkTest : public ::testing::Test {
protected:
    // The event manager and the state are installed before the tower is placed, so they are there
    // when its components start up.
    FalseworkTest() {
        scene.Add("Test/Piece", R"({"name": "Piece"})");
        scene.Add("Test/Falsework", FALSEWORK);
        Engine::SceneObject& busObject = scene.engine().CreateObject("Events");
        bus = busObject.AddComponent<Core::EventManager>();
        Core::EventManager::SetInstance(bus);
        Core::PlaySessionState::SetCurrent(&state);
        tower = scene.Place("Test/Falsework");
        falsework = tower->GetComponent<Falsework>();
    }
    // This body runs before the members are destroyed, so the globals are cleared while the state
    // and the scene still exist, and nothing torn down later can reach them.
    ~FalseworkTest() override {
        Core::PlaySessionState::SetCurrent(nullptr);
        Core::EventManager::SetInstance(nullptr);
    }

    // The tower keeps spare pieces switched off after shrinking, so items() can hold more than the
    // current height uses. Empty entries are skipped too.
    std::vector<Engine::SceneObject*> ActivePieces() const {
        std::vector<Engine::SceneObject*> active;
        for (const auto& item : falsework->items())
            if (item && item->activeSelf()) active.push_back(item.get());
        return active;
    }

    PlatformScene scene;
    Core::EventManager* bus = nullptr;
    Core::PlaySessionState state;
    Engine::SceneObject* tower = nullptr;
    Falsework* falsework = nullptr;
};

// The number of pieces is the absolute height rounded to a whole number, ties to even, and at
// least one; each is scaled to share the height. So 2.5 gives two pieces of 1.25, 3.5 gives four
// of 0.875, and 0.4 rounds to none but keeps one piece of 0.4.
TEST_F(FalseworkTest, EachHeightStacksWholePiecesThatFillIt) {
    struct Case {
        const char* name;
        float height;
        std::vector<float> pieceY;
        float pieceScale;
    } cases[] = {
        {"three units", 3, {0, 1, 2}, 1},
        {"two and a half ties to two", 2.5f, {0, 1.25f}, 1.25f},
        {"three and a half rounds to four", 3.5f, {0, 0.875f, 1.75f, 2.625f}, 0.875f},
        {"one unit", 1, {0}, 1},
        {"under half a unit is still one piece", 0.4f, {0}, 0.4f},
        {"half a unit stands up, with its box", 0.5f, {0}, 0.5f},
        {"hanging down two units", -2, {0, -1}, 1},
        {"taller again after shrinking", 5, {0, 1, 2, 3, 4}, 1},
    };
    // One tower goes through all the cases, so their order matters: the last one grows to 5 after
    // shorter heights have switched pieces off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        falsework->Scale({0, c.height, 0});
        const auto pieces = ActivePieces();
        ASSERT_EQ(pieces.size(), c.pieceY.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->name(), "FalseworkItem" + std::to_string(i));
            EXPECT_NEAR(pieces[i]->transform().localPosition().y, c.pieceY[i], 1e-5f);
            EXPECT_NEAR(pieces[i]->transform().localScale().y, c.pieceScale, 1e-5f);
        }
        const auto* box = tower->GetComponent<Engine::BoxCollider>();
        // The size must stay positive when the tower hangs down, while the centre keeps the sign:
        // height -2 gives size 2 and centre -1.
        EXPECT_NEAR(box->size().y, std::fabs(c.height), 1e-5f);
        EXPECT_NEAR(box->center().y, c.height * 0.5f, 1e-5f);
        EXPECT_NEAR(box->size().x, 0.5f, 1e-6f) << "depth and width as the template made them";
        const Engine::Transform& drawing = *tower->transform().Find("Drawing");
        // The drawing's scale is half the height and keeps its sign, so at -2 it is -1 and the
        // drawing is mirrored downwards.
        EXPECT_NEAR(drawing.localScale().y, c.height * 0.5f, 1e-5f);
        EXPECT_NEAR(drawing.localPosition().y, c.height * 0.5f, 1e-5f);
        // The first snap point listed follows the middle of the tower, and TopA its end.
        EXPECT_NEAR(tower->transform().Find("Middle")->localPosition().y, c.height * 0.5f, 1e-5f);
        EXPECT_NEAR(tower->transform().Find("TopA")->localPosition().y, c.height, 1e-5f);
        EXPECT_NEAR(tower->transform().Find("TopA")->localPosition().z, 0.2f, 1e-6f) << "snap points move only up and down";
    }
    // The handle sits at the end of the tower, here at the height of the last case.
    EXPECT_EQ(falsework->HandlePosition(), Vec3(0, 5, 0));
}

TEST_F(FalseworkTest, LayerMovesThePiecesInDepth) {
    struct Case {
        Level::LevelObjectLayer layer;
        float x;
    } cases[] = {{Level::LevelObjectLayer::Front, 0.9f}, {Level::LevelObjectLayer::Back, -0.9f}, {Level::LevelObjectLayer::Mid, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layer));
        // Positions are read after a Rebuild that follows the layer change. Mid comes last, which
        // also shows that an earlier offset is taken back to 0.
        falsework->SetLayer(c.layer);
        falsework->Rebuild();
        for (Engine::SceneObject* piece : ActivePieces()) EXPECT_FLOAT_EQ(piece->transform().localPosition().x, c.x);
    }
}

TEST_F(FalseworkTest, DrawingShowsOnlyWhileEditing) {
    Engine::SceneObject& drawing = tower->transform().Find("Drawing")->sceneObject();
    scene.Step();
    EXPECT_FALSE(drawing.activeSelf()) << "hidden when play begins";
    // The event is triggered without a payload, so the state has to be changed first for the
    // listener to see the new mode.
    state.gameState = Core::GameState::Editor;
    bus->TriggerEvent(Core::Events::TOGGLE_GAME_STATE);
    EXPECT_TRUE(drawing.activeSelf());
    state.gameState = Core::GameState::Game;
    bus->TriggerEvent(Core::Events::TOGGLE_GAME_STATE);
    EXPECT_FALSE(drawing.activeSelf());
    // activeSelf is the drawing's own flag and is not affected by the disabled parent. If the
    // tower were still listening, the switch to Editor would set it to true.
    tower->SetActive(false);
    state.gameState = Core::GameState::Editor;
    bus->TriggerEvent(Core::Events::TOGGLE_GAME_STATE);
    EXPECT_FALSE(drawing.activeSelf()) << "a disabled tower stops listening";
}

}  // namespace
}  // namespace Vantoro::Objects::Testing
