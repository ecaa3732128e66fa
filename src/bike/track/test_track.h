#pragma once
// Track pieces made of box colliders in the play plane (x = 0), built in code: flat ground, ramps
// of a given slope, a kicker and thin platforms. Surfaces are lit boxes so screenshots show them.
#include "engine/math/math_types.h"

namespace Vantoro::Engine {
class Engine;
class SceneObject;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Bike {

class TestTrack {
public:
    static constexpr float WIDTH = 3.0f;
    static constexpr float GRIP = 1.0f;

    explicit TestTrack(Engine::Engine& engine) : engine_(engine) {}

    // Ground whose top is at `top`, from z = fromZ to toZ.
    Engine::SceneObject& Flat(float fromZ, float toZ, float top = 0.0f);
    // A slab rising at `degrees` from (startZ, startY), `length` metres along its slope.
    Engine::SceneObject& Ramp(float startZ, float startY, float degrees, float length);
    // A thin platform of `thickness` whose top is at `top`.
    Engine::SceneObject& Platform(float fromZ, float toZ, float top, float thickness);
    // A slab at an angle ending in a lip: the launch of a jump.
    Engine::SceneObject& Kicker(float startZ, float degrees, float length) { return Ramp(startZ, 0.0f, degrees, length); }

private:
    Engine::SceneObject& Slab(const char* name, Engine::Vec3 centre, Engine::Vec3 size, float pitchDegrees);
    Engine::Engine& engine_;
    int count_ = 0;
};

}  // namespace Vantoro::Gameplay::Bike
