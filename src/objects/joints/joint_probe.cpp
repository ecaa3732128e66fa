#include "objects/joints/joint_probe.h"

#include "engine/physics/physics_world.h"
#include "objects/physics_utils.h"

namespace Vantoro::Objects {
namespace {

std::span<Engine::RaycastHit> Cast(Engine::PhysicsWorld& world, float probeX, Engine::Vec3 point,
                                   Engine::LayerMask ignored) {
    // Bullet sees transforms moved since the last step only after a sync; joint set-up runs right
    // after a build or a reset has moved everything.
    world.SyncTransforms();
    return PhysicsUtils::Raycast(world, {probeX, point.y, point.z}, {-1.0f, 0.0f, 0.0f}, JointProbe::PROBE_LENGTH,
                                 Engine::ALL_LAYERS & ~ignored, Engine::QueryTriggerInteraction::Ignore);
}

}  // namespace

JointProbe::Result JointProbe::Probe(Engine::PhysicsWorld& world, float probeX, Engine::Vec3 point,
                                     Engine::LayerMask ignored) {
    Result result;
    for (const Engine::RaycastHit& hit : Cast(world, probeX, point, ignored)) {
        if (!hit.collider()) continue;
        if (!result.first) {
            result.first = hit;
            result.distance = hit.distance;
            continue;
        }
        const Engine::Rigidbody* firstBody = result.first->rigidbody();
        const Engine::Rigidbody* body = hit.rigidbody();
        // Two colliders of one body are one object; static colliders, having none, are each their own.
        if (body && body == firstBody) continue;
        result.second = hit;
        break;
    }
    return result;
}

std::optional<Engine::RaycastHit> JointProbe::Nearest(Engine::PhysicsWorld& world, float probeX, Engine::Vec3 point,
                                                     Engine::LayerMask ignored) {
    for (const Engine::RaycastHit& hit : Cast(world, probeX, point, ignored))
        if (hit.collider()) return hit;
    return std::nullopt;
}

}  // namespace Vantoro::Objects
