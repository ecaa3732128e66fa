/*
 * Ties a collider's life and edits to the physics world. Enabling registers it, and disabling or
 * destroying removes it; world_ is set only while it is registered, so edits made outside a world
 * just change the members. Setters and loaded fields both end in ShapeChanged, which passes the
 * change on to the world.
 */
#include "engine/physics/collider.h"

#include <atomic>

#include <btBulletCollisionCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

// Counts from 1, so no collider gets the 0 that serial_ starts with.
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

const std::vector<std::pair<std::string, PhysicsMaterialCombine>> COMBINE_NAMES = {
    {"Average", PhysicsMaterialCombine::Average},
    {"Minimum", PhysicsMaterialCombine::Minimum},
    {"Multiply", PhysicsMaterialCombine::Multiply},
    {"Maximum", PhysicsMaterialCombine::Maximum}};

}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

// A renewed collider sorts after every one numbered before it.
void Collider::RenewSerial() { serial_ = NextSerial(); }

Collider::~Collider() {
    // The world holds references to registered colliders, so it must let go before the members are
    // destroyed.
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again must not cost a rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) {
        Log::Error("Collider::OnEnable", "'{}' has a collider but the engine has no physics world", sceneObject().name());
        // Left unregistered, the collider stays usable but takes no part in physics.
        return;
    }
    world->AddCollider(*this);
}

void Collider::OnDisable() {
    // Null when OnEnable found no world.
    if (world_) world_->RemoveCollider(*this);
}

void Collider::DeclareFields(FieldList<Collider>& f) {
    f.Field("center", &Collider::center_, "Centre of the shape in the object's local space");
    f.Field("isTrigger", &Collider::isTrigger_, "Reports overlaps instead of colliding");
    f.Group("material", &Collider::material_, "Friction and bounce", [](FieldList<PhysicsMaterial>& m) {
        m.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction, "Friction while sliding", FieldRange{0.0f, FIELD_MAX});
        m.Field("staticFriction", &PhysicsMaterial::staticFriction, "Friction at rest", FieldRange{0.0f, FIELD_MAX});
        m.Field("bounciness", &PhysicsMaterial::bounciness, "0 keeps no speed on impact, 1 all of it", FieldRange{0.0f, 1.0f});
        m.Choice("frictionCombine", &PhysicsMaterial::frictionCombine, COMBINE_NAMES, "How two frictions combine");
        m.Choice("bounceCombine", &PhysicsMaterial::bounceCombine, COMBINE_NAMES, "How two bouncinesses combine");
    });
    // The fields above write members directly, so this one call covers them and those of
    // subclasses that include this list.
    f.OnEnd([](Collider& c) { c.ShapeChanged(); });
}

}  // namespace Vantoro::Engine
