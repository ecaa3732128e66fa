// What the bot reads of the ground ahead, on boxes laid out like track pieces: a step is an
// obstacle, an edge down is a drop, a hole with ground at the same height beyond is a gap, and a
// long gentle ramp is neither.
#include <gtest/gtest.h>

#include "core/session/bot_senses.h"
#include "support/physics_scene.h"

namespace Vantoro::Core {
namespace {
using Engine::Vec3;

struct Layout {
    const char* name;
    void (*build)(Engine::Testing::PhysicsScene& scene);
    bool obstacle, drop, gap;
    float at;  // where the first of them starts, metres ahead of the wheel (0: none expected)
};

// Track along +z; the front wheel stands at z = 0 on ground whose top is y = 0.
void Flat(Engine::Testing::PhysicsScene& s) { s.Box("Flat", Vec3(0, -0.5f, 5), Vec3(3, 1, 20)); }
void Step(Engine::Testing::PhysicsScene& s) {
    Flat(s);
    s.Box("Step", Vec3(0, 0.3f, 10), Vec3(3, 0.6f, 12));
}
void Drop(Engine::Testing::PhysicsScene& s) {
    s.Box("Top", Vec3(0, -0.5f, 0), Vec3(3, 1, 6));
    s.Box("Below", Vec3(0, -2.5f, 8), Vec3(3, 1, 10));
}
void Gap(Engine::Testing::PhysicsScene& s) {
    s.Box("Near", Vec3(0, -0.5f, 0), Vec3(3, 1, 6));
    s.Box("Far", Vec3(0, -0.5f, 10), Vec3(3, 1, 10));
}
void Ramp(Engine::Testing::PhysicsScene& s) {
    Flat(s);
    auto& ramp = s.Box("Ramp", Vec3(0, 0.4f, 6), Vec3(3, 0.1f, 8));
    ramp.transform().SetRotation(glm::angleAxis(glm::radians(-10.0f), Vec3(1, 0, 0)));
}

const Layout LAYOUTS[] = {
    {"flat", Flat, false, false, false, 0.0f},
    {"a step taller than the knob", Step, true, false, false, 4.0f},
    {"an edge down", Drop, false, true, false, 3.0f},
    {"a hole with ground beyond", Gap, false, false, true, 3.0f},
    {"a ten-degree ramp", Ramp, false, false, false, 0.0f},
};

class GroundAhead : public ::testing::TestWithParam<Layout> {};

TEST_P(GroundAhead, IsReadAsTheTrackLaysIt) {
    const Layout& layout = GetParam();
    Engine::Testing::PhysicsScene scene;
    layout.build(scene);
    scene.Step();
    const BotKnobs knobs;
    BotSenses senses(knobs);
    BikeReading reading;
    reading.speed = 3.0f;  // looks 6 m ahead
    senses.ReadGround(scene.world().queries(), Vec3(0, 0.35f, 0), reading);
    EXPECT_TRUE(reading.groundBelow);
    EXPECT_EQ(reading.obstacleAhead >= 0.0f, layout.obstacle) << layout.name << ": " << reading.obstacleAhead;
    EXPECT_EQ(reading.dropAhead >= 0.0f, layout.drop) << layout.name << ": " << reading.dropAhead;
    EXPECT_EQ(reading.gapAhead >= 0.0f, layout.gap) << layout.name << ": " << reading.gapAhead;
    const float first = std::max({reading.obstacleAhead, reading.dropAhead, reading.gapAhead});
    if (layout.at > 0.0f) {
        EXPECT_NEAR(first, layout.at, 0.3f) << layout.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GroundAhead, ::testing::ValuesIn(LAYOUTS));

TEST(GroundAhead, NothingBelowIsReadAsNoGround) {
    Engine::Testing::PhysicsScene scene;
    scene.Step();
    const BotKnobs knobs;
    BikeReading reading;
    BotSenses(knobs).ReadGround(scene.world().queries(), Vec3(0, 0.35f, 0), reading);
    EXPECT_FALSE(reading.groundBelow);
}

}  // namespace
}  // namespace Vantoro::Core
