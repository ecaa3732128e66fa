// The four bikes differ the way the shop describes them, on the bike-feel table's own trials: the
// electro bike is quickest off the line, every motorbike turns a full back flip off the kicker
// and the trial bike turns it fastest, the BMX is the slowest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bike/track/bike_feel_trials.h"

namespace Vantoro::Gameplay::Bike::Feel {
namespace {

const std::string MOTORBIKES[] = {"Bikes/DirtBike", "Bikes/ElectroBike", "Bikes/TrialBike"};

TEST(BikeFeelTest, EveryMotorbikeTurnsABackFlipAndTheTrialBikeTheFastest) {
    const std::optional<float> trial = BackFlip("Bikes/TrialBike");
    ASSERT_TRUE(trial);
    for (const std::string& bike : MOTORBIKES) {
        const std::optional<float> flip = BackFlip(bike);
        ASSERT_TRUE(flip) << bike << " lands before a full turn";
        EXPECT_GE(*flip, *trial) << bike;
    }
}

TEST(BikeFeelTest, TheElectroBikeIsQuickestOffTheLineAndTheBmxSlowest) {
    const std::optional<float> electro = ZeroToTen("Bikes/ElectroBike");
    ASSERT_TRUE(electro);
    float slowestMotorbike = *electro;
    for (const char* bike : {"Bikes/DirtBike", "Bikes/TrialBike"}) {
        const std::optional<float> time = ZeroToTen(bike);
        ASSERT_TRUE(time) << bike;
        EXPECT_LT(*electro, *time) << bike;
        slowestMotorbike = std::max(slowestMotorbike, *time);
    }
    // The BMX tops out near 10 m/s, if it gets there at all.
    const std::optional<float> bmx = ZeroToTen("Bikes/BmxBike");
    if (bmx) {
        EXPECT_GT(*bmx, slowestMotorbike);
    }
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike::Feel
