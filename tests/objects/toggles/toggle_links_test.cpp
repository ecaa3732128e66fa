// Linking in the editor: the toggle's handle is dropped on a target; the links are stored in the
// toggle's "uids" and the target's "toggleUid", and drawn while editing.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "objects/toggles/toggle_link_lines.h"
#include "toggle_scene.h"

namespace Vantoro::Objects {
namespace {
using Testing::ToggleScene;

// A ray from the camera's side (+x) straight at a point of the track.
Engine::Ray At(Engine::Vec3 point) { return {point + Engine::Vec3(20, 0, 0), {-1, 0, 0}}; }

// Covers a direct hit, a hit on a child, an object that cannot be started and a miss. The toggle
// has uid 5 and the target uid 1, so a link shows as {1} on one side and 5 on the other.
TEST(ToggleLinks, DroppingTheHandleOnATargetLinksItOnceAndPutsTheHandleBack) {
    struct Case {
        const char* name;
        Engine::Vec3 dropAt;
        std::vector<std::int32_t> uids;  // after dropping twice
        bool linked;
    };
    const Case cases[] = {
        {"on the target", {0, 0, 5}, {1}, true},
        {"on the target's child part", {0, 0, 6.2f}, {1}, true},
        {"on a plain object", {0, 0, 9}, {}, false},
        {"on empty sky", {0, 30, 5}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleScene scene;
        ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
        auto& target = scene.Target(1, {0, 0, 5});
        Engine::SceneObject& part = scene.engine.CreateChild("Arm", target.transform());
        // Puts the part at z = 6.2, beyond the target's own box, which ends at 5.5. The ray for
        // that case meets only the part, so the hit has to be followed up to the parent.
        part.transform().SetLocalPosition({0, 0, 1.2f});
        part.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(0.5f));
        Engine::SceneObject& plain = scene.engine.CreateObject("Crate");
        // Has a collider and a settings component with a valid uid, but no Activatable. It is
        // refused for that reason alone.
        plain.transform().SetPosition({0, 0, 9});
        plain.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(1.0f));
        plain.AddComponent<LevelObjectSettings>()->uid = 2;
        scene.Frames(2);

        LevelObjectSettingsToggle& settings = ToggleScene::Settings(toggle);
        Engine::Transform& handle = *settings.GetDrager();
        // Read before the first drop; the handle must return to this local position whether or not
        // a link was made.
        const Engine::Vec3 rest = handle.localPosition();
        // While dragging, the target under the ray is reported, and null stands for nothing
        // linkable.
        EXPECT_EQ(settings.ProcessDragerPos(At(c.dropAt)), c.linked ? target.GetComponent<LevelObjectSettings>() : nullptr);
        // The second drop repeats the first and must not add the uid again: the list stays {1},
        // not {1, 1}.
        for (int drop = 0; drop < 2; ++drop) {
            handle.SetPosition(c.dropAt);
            settings.ProcessDragerUp(At(c.dropAt));
            EXPECT_EQ(handle.localPosition(), rest);
        }
        // value_or lets a toggle that never got a list compare equal to the empty list expected
        // for a miss.
        EXPECT_EQ(settings.uidsList.value_or(std::vector<std::int32_t>{}), c.uids);
        EXPECT_EQ(target.GetToggleUid(), c.linked ? 5 : -1);
    }
}

TEST(ToggleLinks, TheLinksLiveInTheRecordsOfTheToggleAndItsTargets) {
    ToggleScene scene;
    ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
    auto& target = scene.Target(1, {0, 0, 5});
    scene.Frames(1);
    LevelObjectSettingsToggle& settings = ToggleScene::Settings(toggle);
    Level::LevelObject unlinked = settings.Parse();
    // Passes both when the record has no table and when it has one without the key.
    EXPECT_FALSE(unlinked.data && unlinked.data->Find("uids")) << "no list until the first link";
    EXPECT_FALSE(target.GetComponent<LevelObjectSettings>()->Parse().data) << "an unlinked target stores nothing";

    // Writes both ends: the target's uid goes into the toggle's list and the toggle's uid into the
    // target.
    settings.Link(*target.GetComponent<LevelObjectSettings>());
    const Level::LevelObject toggleRecord = settings.Parse();
    const Level::LevelObject targetRecord = target.GetComponent<LevelObjectSettings>()->Parse();

    // Constructing a second scene makes its own list of activatables the current one, so the
    // activation below searches the rebuilt objects and not the first scene's.
    ToggleScene fresh;
    ToggleScript& rebuilt = fresh.Toggle(5, {0, 1, 0});
    auto& rebuiltTarget = fresh.Target(1, {0, 0, 5});
    fresh.Frames(1);
    ToggleScene::Settings(rebuilt).SetData(toggleRecord.data);
    // Both records have to be loaded. The toggle's list alone would not start the target, which
    // answers to the toggle uid it holds itself.
    rebuiltTarget.GetComponent<LevelObjectSettings>()->SetData(targetRecord.data);
    EXPECT_EQ(ToggleScene::Settings(rebuilt).uidsList, std::optional(std::vector<std::int32_t>{1}));
    EXPECT_EQ(rebuiltTarget.GetToggleUid(), 5);
    rebuilt.Activate();
    EXPECT_EQ(rebuiltTarget.activations, 1);

    // A table without "uids" keeps the list the toggle has.
    ToggleScene::Settings(rebuilt).SetData(Level::SettingsTable{});
    EXPECT_EQ(ToggleScene::Settings(rebuilt).uidsList, std::optional(std::vector<std::int32_t>{1}));
}

TEST(ToggleLinks, LinesRunToEachLinkedTargetAndShowOnlyWhileEditing) {
    ToggleScene scene;
    scene.state.gameState = Core::GameState::Editor;
    Engine::SceneObject& holder = scene.engine.CreateObject("LevelObjects");
    ToggleScript& toggle = scene.Toggle(5, {0, 1, 0});
    toggle.transform().SetParent(&holder.transform());
    auto* lines = toggle.sceneObject().AddComponent<Engine::LineRenderer>();
    toggle.sceneObject().AddComponent<ToggleLinkLines>()->lines = lines;
    // Uid 1 goes to z = 5 and uid 2 to z = 9, under the same parent as the toggle.
    for (auto [uid, z] : {std::pair{1, 5.0f}, std::pair{2, 9.0f}}) {
        auto& target = scene.Target(uid, {0, 0, z});
        target.transform().SetParent(&holder.transform());
    }
    scene.Frames(1);
    EXPECT_FALSE(lines->enabled()) << "no links yet";

    LevelObjectSettingsToggle& settings = ToggleScene::Settings(toggle);
    // No frame runs between the drops and the checks, so the line has to be brought up to date by
    // the drop itself.
    settings.ProcessDragerUp(At({0, 0, 5}));
    settings.ProcessDragerUp(At({0, 0, 9}));
    // Two points per link, so two links give four. The odd indices hold the target ends, in the
    // order the links were made.
    ASSERT_EQ(lines->points.size(), 4u);
    EXPECT_EQ(lines->points[1], Engine::Vec3(0, 0, 5));
    EXPECT_EQ(lines->points[3], Engine::Vec3(0, 0, 9));
    EXPECT_TRUE(lines->enabled());

    scene.state.gameState = Core::GameState::Game;
    // The state is changed first and then announced. The lines must be hidden as soon as the event
    // returns, without waiting for a frame.
    Core::EventManager::Trigger(Core::Events::TOGGLE_GAME_STATE);
    EXPECT_FALSE(lines->enabled());
}

}  // namespace
}  // namespace Vantoro::Objects
