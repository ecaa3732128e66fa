// The platform and the wheel hinged to the world turn about where the author last put them.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/hinge_joint.h"
#include "joints_scene.h"
#include "objects/joints/hinge_platform.h"
#include "objects/joints/wheel_spin.h"

namespace Vantoro::Objects {
namespace {
using Engine::Vec3;
using Testing::JointsScene;

struct Case {
    const char* name;
    const char* piece;
    bool spins;  // its motor turns it by itself
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class WorldHinged : public ::testing::TestWithParam<Case> {};

TEST_P(WorldHinged, TurnsAboutThePlaceItWasLastPut) {
    const Case& c = GetParam();
    JointsScene scene;
    Engine::SceneObject& piece = scene.Piece(c.piece, {0.0f, 4.0f, 0.0f});
    auto* anchored = piece.GetComponent<WorldAnchoredJoint>();
    ASSERT_NE(anchored, nullptr);
    ASSERT_NE(anchored->joint(), nullptr);
    scene.Frames(2);  // the joint is built where the piece first stood

    // The editor moves it while everything is frozen; the next gravity switch anchors it there.
    const Vec3 moved{0.0f, 6.0f, 5.0f};
    piece.transform().SetPosition(moved);
    scene.Frames(1);
    scene.Unfreeze();
    EXPECT_EQ(anchored->joint()->connectedAnchor(), moved);
    // Weight on one side, so the platform has a reason to turn.
    auto* body = piece.GetComponent<Engine::Rigidbody>();
    ASSERT_FALSE(body->isKinematic());
    body->AddForceAtPosition({0.0f, -400.0f, 0.0f}, moved + Vec3(0.0f, 0.0f, 2.0f), Engine::ForceMode::Impulse);
    scene.Seconds(1.5f);
    EXPECT_LT(glm::distance(piece.transform().position(), moved), 0.02f);
    const float turned = glm::degrees(glm::angle(piece.transform().rotation()));
    EXPECT_GT(turned, 10.0f);
    if (c.spins) {
        EXPECT_GT(std::fabs(static_cast<Engine::HingeJoint*>(anchored->joint())->velocity()), 10.0f);
    }
    EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
}

const Case CASES[] = {
    {"HingedPlatform", "Objects/Joints/HingedPlatform", false},
    {"SpinningWheel", "Objects/Joints/SpinningWheel", true},
};
INSTANTIATE_TEST_SUITE_P(Pieces, WorldHinged, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Objects
