#pragma once
// The travel of a mover's carriage between its start and end points: the start delay, the speed
// ramp and the turns at each end. Pure arithmetic, stepped with the carriage's position; the unit
// moves the carriage by what each step returns and decides what a turn means (auto-stop).
#include "engine/math/math_types.h"

namespace Vantoro::Objects {

struct TravelSettings {
    float delay = 0.0f;
    float speed = 1.0f;
    float accellTime = 0.25f;
};

class TravelMotion {
public:
    // Handles closer than this to the start give no direction: the carriage stays.
    static constexpr float MIN_PATH = 0.00001f;

    struct Step {
        Engine::Vec3 displacement{0.0f};
        bool turned = false;  // the direction was reversed in this step
    };

    void Start(const TravelSettings& settings, Engine::Vec3 startPoint, Engine::Vec3 endPoint);
    // One physics step of `dt` seconds for a carriage now at `carriage` (world).
    Step Advance(float dt, Engine::Vec3 carriage);

    float delay = 0.0f;
    int direction = 1;  // +1 towards the end point, -1 back to the start point
    float accel = 0.0f;
    float maxSpeed = 0.0f;
    float speed = 0.0f;
    Engine::Vec3 directionVector{0.0f};
    bool hasAccel = false;
    int accelling = 0;  // 1 speeding up, 0 cruising, -1 slowing down
    float accellDist = 0.0f;
    Engine::Vec3 startPosition{0.0f};
    Engine::Vec3 endPosition{0.0f};

private:
    bool Ramp(float dt, float remaining);
};

}  // namespace Vantoro::Objects
