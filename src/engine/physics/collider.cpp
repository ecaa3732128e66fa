#include "engine/physics/collider.h"

#include <atomic>

#include <btBulletCollisionCommon.h>

#include "engine/assets/template_fields.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

PhysicsMaterialCombine ParseCombine(const TemplateFields& material, const char* key, PhysicsMaterialCombine fallback) {
    static constexpr const char* NAMES[] = {"Average", "Minimum", "Multiply", "Maximum"};
    if (!material.Has(key)) return fallback;
    const std::string name = material.String(key);
    for (int i = 0; i < 4; ++i)
        if (name == NAMES[i]) return static_cast<PhysicsMaterialCombine>(i);
    Log::Error("Collider::ApplyFields", "material {} '{}' is not Average, Minimum, Multiply or Maximum", key, name);
    return fallback;
}

}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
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
        return;
    }
    world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::ApplyFields(const TemplateFields& fields) {
    center_ = fields.Vector3("center", center_);
    isTrigger_ = fields.Bool("isTrigger", isTrigger_);
    if (const auto material = fields.Group("material")) {
        material_.dynamicFriction = material->Float("dynamicFriction", material_.dynamicFriction);
        material_.staticFriction = material->Float("staticFriction", material_.staticFriction);
        material_.bounciness = material->Float("bounciness", material_.bounciness);
        material_.frictionCombine = ParseCombine(*material, "frictionCombine", material_.frictionCombine);
        material_.bounceCombine = ParseCombine(*material, "bounceCombine", material_.bounceCombine);
    }
    ApplyShapeFields(fields);
    ShapeChanged();
}

}  // namespace Vantoro::Engine
