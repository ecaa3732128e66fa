/*
 * Registers three small scenes and follows what loading them does to objects, to the active scene
 * and to the journal. LoadScene only files a request, and the Tick that follows carries it out at
 * its end. Each scene's loader makes one root with a Recorder tagged with the scene's name, so the
 * journal shows whose objects come and go.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace Vantoro::Engine {
namespace {
using Testing::Recorder;
constexpr float FRAME = 1.0f / 30.0f;

class ScenesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration order gives the build index: Boot 0, MainMenu 1, Game 2. The lambda copies
        // the pointer to a string literal, which stays valid after the loop.
        for (const char* name : {"Boot", "MainMenu", "Game"})
            engine.scenes().AddToBuild(name, [this, name](Scene& scene) {
                engine.CreateObject(std::string(name) + "Root").AddComponent<Recorder>(&journal, name);
                return true;
            });
        engine.scenes().AddLoadedListener([this](Scene& scene, LoadSceneMode mode) {
            // A trailing "+" marks an additive load, as in "Boot+".
            loaded.push_back(scene.name() + (mode == LoadSceneMode::Additive ? "+" : ""));
        });
    }
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    std::vector<std::string> loaded;
    Engine engine;
};

TEST_F(ScenesFixture, SingleLoadHappensAtEndOfFrameAndUnloadsTheOldScene) {
    engine.scenes().LoadScene("Boot");
    EXPECT_TRUE(loaded.empty());
    engine.Tick(FRAME);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot"}));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Boot");
    journal.clear();
    engine.scenes().LoadScene(1);
    engine.Tick(FRAME);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "MainMenu");
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
    // Boot was loaded at the end of the first frame, so its Start falls in the second. The old
    // scene is torn down before the new one awakes, and MainMenu's Start waits for a further
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"Boot:Start", "Boot:OnDisable", "Boot:OnDestroy", "MainMenu:Awake",
                                                 "MainMenu:OnEnable"}));
    EXPECT_EQ(engine.FindObject("BootRoot"), nullptr);
}

TEST_F(ScenesFixture, PersistentObjectsSurviveSingleLoads) {
    SceneObject& root = engine.CreateObject("Persistent");
    Ref<SceneObject> ref(&root);
    // Takes the object out of reach of the two single loads below, each of which unloads the scene
    // that was active.
    engine.MarkPersistent(root);
    engine.scenes().LoadScene("Game");
    engine.Tick(FRAME);
    engine.scenes().LoadScene("MainMenu");
    engine.Tick(FRAME);
    EXPECT_TRUE(ref);
    EXPECT_EQ(engine.FindObject("Persistent"), ref.get());
}

TEST_F(ScenesFixture, AdditiveLoadKeepsTheActiveSceneAndItsObjects) {
    engine.scenes().LoadScene("Game");
    engine.Tick(FRAME);
    engine.scenes().LoadScene("Boot", LoadSceneMode::Additive);
    engine.Tick(FRAME);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game", "Boot+"}));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Game");
    EXPECT_NE(engine.FindObject("GameRoot"), nullptr);
    ASSERT_NE(engine.scenes().GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(engine.FindObject("BootRoot")->scene(), engine.scenes().GetSceneByName("Boot"));
}

TEST_F(ScenesFixture, UnknownSceneIsRefusedWithoutChangingAnything) {
    engine.scenes().LoadScene("Nowhere");
    // Valid indices run from 0 to 2. Neither this nor the unknown name may leave a request behind
    // for the next frame.
    engine.scenes().LoadScene(7);
    EXPECT_FALSE(engine.scenes().loadPending());
}

}  // namespace
}  // namespace Vantoro::Engine
