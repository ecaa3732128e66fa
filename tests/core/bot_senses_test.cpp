// What the bot reads of the ground ahead, on boxes laid out like track pieces: a step is an
// obstacle, an edge down is a drop, a hole with ground at the same height beyond is a gap, and a
// long gentle ramp is neither.
#include <gtest/gtest.h>

#include <ostream>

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
void PrintTo(const Layout& c, std::ostream* out) { *out << c.name; }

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

// Low stairs up to a landing 1 m up, none of them a step, and a 0.6 m crate on the landing: the
// crate is measured from its own foot, not from the ground the bike stands on.
void CrateUpTheStairs(Engine::Testing::PhysicsScene& s) {
    Flat(s);
    for (int k = 1; k <= 5; ++k) {
        const float top = 0.2f * static_cast<float>(k), length = k == 5 ? 10.0f : 1.0f;
        s.Box("Stair", Vec3(0, (top - 1.0f) / 2.0f, static_cast<float>(k) + length / 2.0f), Vec3(3, top + 1.0f, length));
    }
    s.Box("Crate", Vec3(0, 1.3f, 7.5f), Vec3(3, 0.6f, 1));
}

TEST(GroundAhead, AnObstacleIsAsTallAsItStandsAboveItsFoot) {
    struct Case {
        const char* name;
        void (*build)(Engine::Testing::PhysicsScene& scene);
        float height;
    };
    const Case cases[] = {
        {"a 0.6 m step", Step, 0.6f},
        {"a crate up the stairs, seen from below them", CrateUpTheStairs, 0.6f},
    };
    for (const Case& c : cases) {
        Engine::Testing::PhysicsScene scene;
        c.build(scene);
        scene.Step();
        const BotKnobs knobs;
        BikeReading reading;
        reading.speed = 6.0f;  // looks 10.5 m ahead
        BotSenses(knobs).ReadGround(scene.world().queries(), Vec3(0, 0.35f, 0), reading);
        EXPECT_NEAR(reading.obstacleHeight, c.height, 0.05f) << c.name;
    }
}

TEST(GroundUnderTheBike, TheFrontUpOnAStepStandsAboveTheRear) {
    Engine::Testing::PhysicsScene scene;
    Step(scene);  // the step's face is at z = 4
    scene.Step();
    BikeReading reading;
    BotSenses::ReadRise(scene.world().queries(), Vec3(0, 0.95f, 4.3f), Vec3(0, 0.35f, 3.3f), reading);
    EXPECT_NEAR(reading.frontRaised, 0.6f, 0.01f);
    BotSenses::ReadRise(scene.world().queries(), Vec3(0, 0.35f, 1.0f), Vec3(0, 0.35f, 0.0f), reading);
    EXPECT_NEAR(reading.frontRaised, 0.0f, 0.01f) << "both wheels on the flat";
}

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
