/*
 * Casts one ray through a drive unit and sorts what it meets into a body to carry and, on request,
 * a mover to ride on. Both come from a single pass over the hits, where each slot keeps its first
 * match and may stay null.
 */
#include "objects/movers/attachment_probe.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/level_object_settings_mover.h"
#include "objects/hazards/saw_blade.h"
#include "objects/physics_utils.h"

namespace Vantoro::Objects {
namespace {

// Climbs from the trigger's own node, since the mover settings may sit on a parent; the nearest
// one wins.
LevelObjectSettingsMover* MoverAbove(Engine::Transform* node) {
    for (; node; node = node->parent())
        if (auto* mover = node->sceneObject().GetComponent<LevelObjectSettingsMover>()) return mover;
    return nullptr;
}

bool Carries(const Engine::Collider& collider) {
    if (collider.isTrigger()) return false;
    Engine::Rigidbody* body = collider.attachedRigidbody();
    if (!body) return false;
    // Looked up on the body's object, so a collider on a child part still counts for the whole
    // object.
    auto* settings = body->GetComponent<LevelObjectSettings>();
    return settings && !settings->bike && settings->gravity;
}

// A saw is carried or turned by the unit, so it stops spinning itself and may only turn about the
// depth axis where it hangs.
void PinSaw(Engine::Collider& collider) {
    if (auto* saw = collider.sceneObject().GetComponent<SawBlade>()) saw->PinToObject();
}

}  // namespace

ProbeResult AttachmentProbe::Probe(Engine::PhysicsWorld& world, Engine::Vec3 unitPosition, const ProbeReach& reach) {
    ProbeResult result;
    // With MOVER_REACH the ray runs from x + 8 to x - 8, with ROTATOR_REACH from x + 4 to x.
    const Engine::Vec3 origin = unitPosition + Engine::Vec3(reach.startOffset, 0.0f, 0.0f);
    const auto hits = PhysicsUtils::Raycast(world, origin, {-1.0f, 0.0f, 0.0f}, reach.maxDistance, Engine::ALL_LAYERS,
                                            Engine::QueryTriggerInteraction::Collide);
    for (const Engine::RaycastHit& hit : hits) {
        Engine::Collider* collider = hit.collider();
        if (!collider) continue;
        if (reach.findMover && !result.mover && collider->isTrigger())
            result.mover = MoverAbove(&collider->transform());
        if (!result.target && Carries(*collider)) {
            result.target = collider->attachedRigidbody();
            PinSaw(*collider);
        }
    }
    return result;
}

}  // namespace Vantoro::Objects
