/*
 * Turns a box's edge lengths and a world scale into a volume or a Bullet shape. Sizes are made
 * non-negative on entry, and a mirrored scale is undone by glm::abs.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/physics/bullet_convert.h"

namespace Vantoro::Engine {

void BoxCollider::SetSize(Vec3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

float BoxCollider::Volume(Vec3 scale) const {
    const Vec3 extent = glm::abs(size_ * scale);
    return extent.x * extent.y * extent.z;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale, bool) const {
    // Bullet takes half extents; the floor keeps a flat box from having zero thickness. Size (2,
    // 0.1, 4) at scale 1 gives (1, 0.05, 2) and a margin of 0.025.
    const Vec3 halfExtents = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    // Keep thin boxes (planks, track segments) from being rounded off by the default margin.
    shape->setMargin(std::min(0.04f, glm::min(halfExtents.x, glm::min(halfExtents.y, halfExtents.z)) * 0.5f));
    return shape;
}

void BoxCollider::DeclareFields(FieldList<BoxCollider>& f) {
    f.Include(&Collider::DeclareFields);
    // Writes size_ directly; the hook in Collider::DeclareFields calls ShapeChanged.
    f.Field<Vec3>(
        "size", &BoxCollider::size, [](BoxCollider& b, Vec3 size) { b.size_ = glm::abs(size); },
        "Full edge lengths in the object's local space");
}

}  // namespace Vantoro::Engine
