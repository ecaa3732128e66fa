#pragma once
// Surface response of a collider. Bullet has a single friction coefficient per contact, so the
// dynamic friction is what the solver uses; the static value is kept for data round trips.
namespace Vantoro::Engine {

// When two colliders meet, the mode of higher priority wins: Maximum > Multiply > Minimum > Average.
enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicsMaterial {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float Combine(float a, float b, PhysicsMaterialCombine modeA, PhysicsMaterialCombine modeB);
};

}  // namespace Vantoro::Engine
