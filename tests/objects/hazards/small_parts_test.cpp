// The small moving parts of the family: spinners and swings, the blinking light, the tethered ball,
// the whale's splashes.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"
#include "hazard_scene.h"
#include "objects/hazards/bouncy_ball.h"
#include "objects/hazards/killer_whale.h"
#include "objects/hazards/material_color_blink.h"
#include "objects/hazards/object_rotate.h"

namespace Vantoro::Objects {
namespace {
using Testing::HazardScene;

// Builds small hazard components in a HazardScene, lets them run for a known time or sends them an
// event, and compares the result with values worked out by hand. The swing table asks
// PingPongPhase directly and needs no steps, while the spin tests get their parts from Spinner.
// ObjectRotate::timeScale is one static value shared by the spinners, so the test that changes it
// puts it back to 1 before its checks. The blink, ball and whale tests read the components' public
// fields after a step, an event or a call.
struct Phase {
    const char* name;
    float speed;
    bool smooth;
    float elapsed;
    float phase;
};
void PrintTo(const Phase& c, std::ostream* out) { *out << c.name; }

class SwingPhase : public ::testing::TestWithParam<Phase> {};

TEST_P(SwingPhase, GoesToAndFroBetweenTheEnds) {
    const Phase& row = GetParam();
    HazardScene scene;
    auto* rotate = scene.engine.CreateObject("Swing").AddComponent<ObjectRotate>();
    rotate->rotationSpeed = row.speed;
    rotate->smoothPingPong = row.smooth;
    EXPECT_NEAR(rotate->PingPongPhase(row.elapsed), row.phase, 1e-5f);
}

// The plain rows follow a triangle wave with a period of 2 / speed: 0.75 s at speed 2 is 1.5 along
// the way, so half way back, 0.5. The smooth rows expect 3t² - 2t³ of that phase: 0.25 gives
// 0.1875 - 0.03125 = 0.15625, and 0.5 maps to itself.
INSTANTIATE_TEST_SUITE_P(Phases, SwingPhase,
                         ::testing::Values(Phase{"Start", 1, false, 0, 0}, Phase{"HalfWayOut", 1, false, 0.5f, 0.5f},
                                           Phase{"FarEnd", 1, false, 1, 1}, Phase{"HalfWayBack", 1, false, 1.5f, 0.5f},
                                           Phase{"BackAtTheStart", 1, false, 2, 0}, Phase{"TwiceAsFast", 2, false, 0.75f, 0.5f},
                                           Phase{"SmoothEasesTheEnd", 1, true, 0.25f, 0.15625f},
                                           Phase{"SmoothKeepsTheMiddle", 1, true, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A spinner as a template makes it: fields set before it wakes.
ObjectRotate& Spinner(HazardScene& scene, ObjectRotate::Axis axis, bool followsTimeScale = false) {
    // Suspending holds back the wake-up that adding the component would bring; ActivateTree
    // delivers it once the fields are set.
    scene.engine.SuspendLifecycle();
    Engine::SceneObject& part = scene.engine.CreateObject("Spinner");
    auto* rotate = part.AddComponent<ObjectRotate>();
    rotate->startRotation = {0, 0, 0};
    rotate->rotationSpeed = 90.0f;
    rotate->rotationAxis = axis;
    rotate->useTimescale = followsTimeScale;
    scene.engine.ResumeLifecycle();
    scene.engine.ActivateTree(part);
    return *rotate;
}

// Compares with a tolerance because blended colours need not be bit-exact.
void ExpectColor(Engine::Vec4 actual, Engine::Vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

TEST(ObjectRotate, ASpinTurnsBySpeedTimesTimeAboutItsAxis) {
    HazardScene scene;
    Engine::SceneObject& part = Spinner(scene, ObjectRotate::Axis::X).sceneObject();
    scene.Steps(60);  // one second
    const Engine::Quat expected = Engine::AngleAxis(90.0f, {1, 0, 0});
    // q and -q are the same rotation, so the sign of the dot product is dropped; equal
    // orientations give 1.
    EXPECT_NEAR(std::abs(glm::dot(part.transform().rotation(), expected)), 1.0f, 1e-3f);
}

TEST(ObjectRotate, TheSharedTimeScaleSlowsOnlyThoseThatFollowIt) {
    HazardScene scene;
    Engine::Transform* follower = &Spinner(scene, ObjectRotate::Axis::Y, true).transform();
    Engine::Transform* other = &Spinner(scene, ObjectRotate::Axis::Y, false).transform();
    ObjectRotate::timeScale = 0.5f;
    scene.Steps(60);
    ObjectRotate::timeScale = 1.0f;
    // One second at 90 degrees a second and half scale makes 45 degrees; the other spinner ignores
    // the scale and reaches 90.
    EXPECT_NEAR(Engine::EulerFromQuat(follower->rotation()).y, 45.0f, 0.1f);
    EXPECT_NEAR(Engine::EulerFromQuat(other->rotation()).y, 90.0f, 0.1f);
}

TEST(MaterialColorBlink, BlinksOnceASecondOnACopyOfItsMaterial) {
    HazardScene scene;
    Engine::SceneObject& light = scene.engine.CreateObject("Light");
    auto* renderer = light.AddComponent<Engine::MeshRenderer>();
    auto shared = Engine::Material::Create(Engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    renderer->SetSharedMaterial(shared);
    auto* blink = light.AddComponent<MaterialColorBlink>();
    scene.Steps(1);
    EXPECT_NE(renderer->sharedMaterial(), shared) << "parts sharing the material keep their colour";
    EXPECT_EQ(shared->color(), Engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    ExpectColor(blink->col, Engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    ExpectColor(blink->ColorAt(0.0f), blink->col);
    // Half a second is the far end of the one-second cycle, where the colour is wholly newCol.
    ExpectColor(blink->ColorAt(0.5f), blink->newCol);
    ExpectColor(blink->ColorAt(1.0f), blink->col);
    const Engine::Vec4 quarter = blink->ColorAt(0.25f);
    // A quarter second is half way out, so the green is the mean of both ends; an easing that is
    // symmetrical about the middle gives the same value here.
    EXPECT_NEAR(quarter.g, (blink->col.g + blink->newCol.g) / 2, 1e-5f);
}

TEST(BouncyBall, EachGravitySwitchTethersItWhereItStands) {
    HazardScene scene;
    Engine::SceneObject& ball = scene.Place("BouncyBall", {0, 1, 0});
    scene.Unfreeze();
    auto* tether = ball.GetComponent<BouncyBall>()->joint.get();
    ASSERT_NE(tether, nullptr);
    EXPECT_EQ(tether->connectedAnchor(), Engine::Vec3(0, 1, 0));
    // The ball is moved by hand, so the new anchor can only come from where it stands when the
    // event arrives. The same joint pointer is read before and after: the joint is re-anchored in
    // place.
    ball.transform().SetPosition({0, 2, 5});
    Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    EXPECT_EQ(tether->connectedAnchor(), Engine::Vec3(0, 2, 5));
}

TEST(KillerWhale, EachSplashRestartsItsOwnParticles) {
    HazardScene scene;
    Engine::SceneObject& whale = scene.engine.CreateObject("Whale");
    // The particle children are made before KillerWhale is added, so they are there when it wakes.
    // Both are stopped first, so that playing later can only come from a splash.
    for (const char* name : {"BigSplashParticles", "SplashParticles"}) {
        auto* particles = scene.engine.CreateChild(name, whale.transform()).AddComponent<Engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->Stop();
    }
    auto* orca = whale.AddComponent<KillerWhale>();
    scene.Steps(1);
    orca->BigSplash();
    EXPECT_TRUE(orca->bigSplashParticles->isPlaying());
    // This has to be checked before Splash is called, as afterwards both systems may be playing.
    EXPECT_FALSE(orca->splashParticles->isPlaying());
    orca->Splash();
    EXPECT_TRUE(orca->splashParticles->isPlaying());
}

}  // namespace
}  // namespace Vantoro::Objects
