#pragma once
// The scripted trials of the bike-feel table. Each trial starts a fresh world, rides the bike
// with fixed inputs over track pieces built for it and reports one figure; a trial the bike cannot
// do reports nothing.
#include <optional>
#include <string>

namespace Vantoro::Gameplay::Bike::Feel {

struct FeelRow {
    std::string bike;
    float topSpeed = 0.0f;                  // m/s, 20 s of throttle on the flat
    std::optional<float> zeroToTen;         // s
    float longestWheelie = 0.0f;            // s, throttle and lean back held
    std::optional<float> backFlip;          // s from leaving the kicker to a full turn
    float steepestRamp = 0.0f;              // degrees climbed from a 5 m run-up
};

float TopSpeed(const std::string& bike);
std::optional<float> ZeroToTen(const std::string& bike);
float LongestWheelie(const std::string& bike);
std::optional<float> BackFlip(const std::string& bike);
bool ClimbsRamp(const std::string& bike, float degrees);
float SteepestRamp(const std::string& bike);
FeelRow Measure(const std::string& bike);

}  // namespace Vantoro::Gameplay::Bike::Feel
