/*
 * Turns a ray into the level object a toggle may be linked to. The first hit alone decides: when
 * neither it nor an ancestor has an Activatable the answer is null, even if a later hit has one.
 */
#include "objects/toggle_link_target.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/activatable.h"
#include "objects/level_object_settings.h"
#include "objects/physics_utils.h"

namespace Vantoro::Objects {
namespace {

LevelObjectSettings* NearestSettings(Engine::Transform* node) {
    for (; node; node = node->parent())
        if (auto* settings = node->sceneObject().GetComponent<LevelObjectSettings>()) return settings;
    return nullptr;
}

}  // namespace

LevelObjectSettings* FindLinkTarget(Engine::PhysicsWorld& world, const Engine::Ray& ray) {
    const auto hits = PhysicsUtils::Raycast(world, ray.origin, ray.direction, Engine::PhysicsQueries::UNLIMITED,
                                            Engine::ALL_LAYERS, Engine::QueryTriggerInteraction::Collide);
    if (hits.empty()) return nullptr;
    Engine::Collider* collider = hits.front().collider();
    if (!collider) return nullptr;
    Engine::SceneObject& hit = collider->sceneObject();
    if (hit.GetComponent<Activatable>()) return hit.GetComponent<LevelObjectSettings>();
    // The Activatable only has to exist somewhere above; the settings are searched for from the
    // hit object again. With settings on the parent and the Activatable on the grandparent, the
    // parent's settings are returned.
    for (Engine::Transform* node = &hit.transform(); node; node = node->parent())
        if (node->sceneObject().GetComponent<Activatable>()) return NearestSettings(&hit.transform());
    return nullptr;
}

}  // namespace Vantoro::Objects
