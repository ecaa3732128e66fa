/*
 * Steps a carriage back and forth between two points and returns the displacement for each physics
 * step. Start derives the ramp values and the unit path vector once; Advance then counts down the
 * delay, measures the distance left to the current target and lets Ramp set the speed. The state
 * carries over between steps, so Start must come before the first Advance.
 */
#include "objects/movers/travel_motion.h"

#include <glm/geometric.hpp>

namespace Vantoro::Objects {

void TravelMotion::Start(const TravelSettings& settings, Engine::Vec3 startPoint, Engine::Vec3 endPoint) {
    direction = 1;
    delay = settings.delay;
    maxSpeed = settings.speed;
    if (settings.accellTime > 0.0f) {
        // A speed of 2 reached in 0.5 s gives an acceleration of 4 and a ramp distance of 0.5,
        // which is also the braking distance.
        accel = settings.speed / settings.accellTime;
        accellDist = 0.5f * settings.speed * settings.accellTime;
        speed = 0.0f;
        hasAccel = true;
        accelling = 1;
    } else {
        speed = settings.speed;
        hasAccel = false;
        accelling = 0;
    }
    startPosition = startPoint;
    endPosition = endPoint;
    const Engine::Vec3 path = endPoint - startPoint;
    const float length = glm::length(path);
    // A path shorter than MIN_PATH gets a zero vector, which avoids dividing by a length of zero.
    directionVector = length < MIN_PATH ? Engine::Vec3(0.0f) : path / length;
}

// Speeds up, cruises, and brakes once within the braking distance; turns only at rest.
bool TravelMotion::Ramp(float dt, float remaining) {
    bool turned = false;
    if (accelling != 0) {
        speed += dt * static_cast<float>(accelling) * accel;
        if (speed >= maxSpeed) {
            speed = maxSpeed;
            accelling = 0;
        } else if (speed <= 0.0f) {
            // At rest: the next step starts from zero instead of creeping on past the end.
            speed = 0.0f;
            direction = -direction;
            turned = true;
            accelling = 1;
        }
    }
    if (accelling == 0 && remaining <= accellDist) accelling = -1;
    return turned;
}

TravelMotion::Step TravelMotion::Advance(float dt, Engine::Vec3 carriage) {
    Step step;
    // The step that uses up the delay still returns no movement; travel begins with the next one.
    if (delay > 0.0f) {
        delay -= dt;
        return step;
    }
    const Engine::Vec3 target = direction >= 1 ? endPosition : startPosition;
    const float remaining = glm::length(target - carriage);
    if (hasAccel) {
        // Without a ramp the carriage turns when less than one step is left: at speed 1 and dt
        // 0.02, below 0.02.
        step.turned = Ramp(dt, remaining);
    } else if (remaining < dt * speed) {
        direction = -direction;
        step.turned = true;
    }
    step.displacement = directionVector * (speed * static_cast<float>(direction)) * dt;
    return step;
}

}  // namespace Vantoro::Objects
