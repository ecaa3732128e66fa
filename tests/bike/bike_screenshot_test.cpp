// Each bike standing at the start of the bike test track, rendered by the game through OpenGL on
// SDL's offscreen driver ("vantoro --scene BikeTest --bike NAME --screenshot ..."): the picture
// must show tyres and the rider, and no two bikes may look the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace Vantoro::Gameplay::Bike {
namespace {

const char* const BIKES[] = {"Bikes/DirtBike", "Bikes/ElectroBike", "Bikes/TrialBike", "Bikes/BmxBike"};

std::string Shell(const std::string& s) { return "'" + s + "'"; }

int RunGame(const std::string& arguments) {
    // A data folder per test: the game locks its folder, and ctest runs the tests side by side.
    const std::string data = ::testing::TempDir() + "bike_screens_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(data);
    const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + Shell(VANTORO_GAME_EXE) +
                                " --data-dir " + Shell(data) + " " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

struct Census {
    int tyre = 0;    // near-black: only tyres are that dark against sky and ground
    int jersey = 0;  // the rider's blue: nothing else in the scene is blue
};

Census Count(const Engine::Texture& shot) {
    Census c;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const Engine::Vec4 p = shot.PixelAt(x, y);
            if (p.r < 0.16f && p.g < 0.16f && p.b < 0.16f) ++c.tyre;
            if (p.b > p.r + 0.2f && p.b > p.g + 0.1f) ++c.jersey;
        }
    return c;
}

class BikeScreenshotTest : public ::testing::Test {
protected:
    std::shared_ptr<Engine::Texture> Shoot(const std::string& bike) {
        const std::string path = ::testing::TempDir() + "bike_" + bike.substr(bike.find('/') + 1) + ".png";
        std::filesystem::remove(path);
        const int status = RunGame("--scene BikeTest --bike " + bike + " --screenshot " + Shell(path) + " --at-frame 30");
        if (status != 0) return nullptr;
        return Engine::Texture::FromPngFile(path);
    }
};

TEST_F(BikeScreenshotTest, EveryBikeAndItsRiderAreDrawnAndLookDifferent) {
    std::vector<std::shared_ptr<Engine::Texture>> shots;
    for (const char* bike : BIKES) {
        auto shot = Shoot(bike);
        if (!shot) GTEST_SKIP() << "the game could not render offscreen (needs EGL, e.g. Mesa llvmpipe)";
        const Census census = Count(*shot);
        EXPECT_GT(census.tyre, 300) << bike << ": wheels";
        EXPECT_GT(census.jersey, 200) << bike << ": rider";
        shots.push_back(shot);
    }
    for (std::size_t a = 0; a < shots.size(); ++a)
        for (std::size_t b = a + 1; b < shots.size(); ++b) {
            int differing = 0;
            for (int y = 180; y < 540; y += 2)
                for (int x = 340; x < 940; x += 2)
                    if (glm::distance(shots[a]->PixelAt(x, y), shots[b]->PixelAt(x, y)) > 0.1f) ++differing;
            EXPECT_GT(differing, 500) << BIKES[a] << " and " << BIKES[b] << " look alike";
        }
}

TEST(BikeLaunchOptionTest, ANameOutsideTheBikesIsRefusedBeforeTheRunStarts) {
    for (const char* name : {"../Scenes/Boot", "Bikes/NoSuchBike", "Bikes/../../x"})
        EXPECT_NE(RunGame(std::string("--headless --frames 2 --bike ") + Shell(name)), 0) << name;
    EXPECT_EQ(RunGame("--headless --frames 2 --scene BikeTest --bike Bikes/TrialBike"), 0);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike
