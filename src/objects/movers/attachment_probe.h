#pragma once
// How a drive unit finds what it carries: one ray along the depth axis through the unit, walked in
// the order the physics returns its hits. The target is the first solid collider whose body belongs
// to a level object with gravity (never the bike); a rotator also notes the first mover trigger it
// crosses, because it then rides on that mover's carriage.
#include "engine/math/math_types.h"

namespace Vantoro::Engine {
class PhysicsWorld;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

class LevelObjectSettings;
class LevelObjectSettingsMover;

struct ProbeReach {
    float startOffset = 8.0f;  // along +x from the unit, where the ray starts
    float maxDistance = 16.0f;
    bool findMover = false;    // rotators: look for a mover trigger too
};

struct ProbeResult {
    Engine::Rigidbody* target = nullptr;
    LevelObjectSettingsMover* mover = nullptr;
};

class AttachmentProbe {
public:
    static constexpr ProbeReach MOVER_REACH{8.0f, 16.0f, false};
    static constexpr ProbeReach ROTATOR_REACH{4.0f, 4.0f, true};

    // Uses the shared hit buffer; a saw found as the target is pinned in place to be turned.
    static ProbeResult Probe(Engine::PhysicsWorld& world, Engine::Vec3 unitPosition, const ProbeReach& reach);
};

}  // namespace Vantoro::Objects
