// The real bike and rider ridden into each hazard on the default level: the rider ends up a
// ragdoll; with the world still frozen, a rider standing in a hazard stays on the bike.
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "bike/rider/ragdoll.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/session/in_game_controller.h"
#include "level/level_file_operations.h"
#include "level_host_scene.h"

namespace Vantoro::Objects {
namespace {
namespace Record = ::Vantoro::Level;
using Core::Testing::DEFAULT_LEVEL_FILE;
using Core::Testing::LevelHostScene;

struct Ride {
    const char* name;
    const char* hazard;
    Record::MyVector at;
    float seconds;  // of throttle; 0 leaves the world frozen
    bool crashes;
};
void PrintTo(const Ride& c, std::ostream* out) { *out << c.name; }

std::string LevelWith(const Ride& ride) {
    auto level = Record::LevelFileOperations("").LoadFullPathLevel(DEFAULT_LEVEL_FILE).value_or(Record::LevelClass{});
    Record::LevelObject hazard(ride.hazard, ride.at, {0, 0, 0, 1}, std::string(ride.hazard) == "Saw", 0.0f,
                               Record::ObjectType::Standard, 500, Record::LevelObjectLayer::Mid);
    level.levelObjects.push_back(hazard);
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantoro-hazard-ride-" + std::string(ride.name) + "-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lvl");
    EXPECT_TRUE(Record::LevelFileOperations("").SaveLevel(level, "", path.string(), true));
    return path.string();
}

class RiddenInto : public ::testing::TestWithParam<Ride> {};

TEST_P(RiddenInto, ThrowsTheRealRiderOff) {
    const Ride& row = GetParam();
    const std::string file = LevelWith(row);
    LevelHostScene scene;
    scene.Open(file);
    for (int i = 0; i < 30 && !(Core::InGameController::Instance() && Core::InGameController::Instance()->isReady); ++i)
        scene.Frames(1);
    auto* session = Core::InGameController::Instance();
    ASSERT_NE(session, nullptr);
    // The rider's own crash detection does not raise this: only a hazard asks for a crash by event.
    int asked = 0;
    Core::EventManager::Listen(Core::Events::RAGDOLL, &asked, [&asked] { ++asked; });
    if (row.seconds > 0.0f) {
        session->Accelerate();
        scene.Frames(static_cast<int>(row.seconds * 30.0f));
        session->ButtonUp(0);
    } else {
        scene.Frames(60);
    }
    auto* ragdoll = scene.engine.FindObjectOfType<Gameplay::Rider::Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->ragdoll, row.crashes);
    EXPECT_EQ(session->state().dead, row.crashes);
    EXPECT_EQ(asked > 0, row.crashes) << "the hazard threw the rider off, not a hard landing";
    Core::EventManager::Unlisten(Core::Events::RAGDOLL, &asked);
    std::filesystem::remove(file);
}

// The bike starts at z = 1 on the default level's first platform, whose top is at y = 0.
INSTANTIATE_TEST_SUITE_P(Hazards, RiddenInto,
                         ::testing::Values(Ride{"LavaAhead", "LavaStrip", {0, 0.02f, 6}, 2.5f, true},
                                           Ride{"SpikesAhead", "SpikesFloor", {0, 0, 6}, 2.5f, true},
                                           Ride{"SpikedWallAhead", "SpikesWall", {0, 0, 6}, 2.5f, true},
                                           Ride{"SawAhead", "Saw", {0, 1.2f, 6}, 2.5f, true},
                                           Ride{"JumpOffZoneAhead", "JumpOffZone", {0, 0, 6}, 2.5f, true},
                                           Ride{"FrozenInAJumpOffZone", "JumpOffZone", {0, 0, 1}, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantoro::Objects
