/*
 * Derives a capsule's volume and Bullet shape from radius, height and axis. Both go through
 * ScaledRadius and ScaledCylinderLength, so the mass worked out from the volume matches the shape
 * that collides.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/assets/component_fields.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

float CapsuleCollider::ScaledRadius(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction_);
    // The two axes across the capsule, wrapping past z. The larger scale wins because the caps
    // must stay round: along y with scale (2, 3, 1), a radius of 0.5 becomes 1.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return std::max(1e-4f, radius_ * across);
}

float CapsuleCollider::ScaledCylinderLength(Vec3 scale) const {
    const float length = height_ * std::fabs(scale[static_cast<int>(direction_)]);
    // Takes both caps off the full length: height 2 scaled by 3 is 6, less a diameter of 2 leaves
    // 4. A height below the diameter gives 0, which makes a sphere.
    return std::max(0.0f, length - 2.0f * ScaledRadius(scale));
}

float CapsuleCollider::Volume(Vec3 scale) const {
    const float r = ScaledRadius(scale);
    const float pi = 3.14159265f;
    // A cylinder plus the two half-sphere ends, which together make one full sphere.
    return pi * r * r * ScaledCylinderLength(scale) + 4.0f / 3.0f * pi * r * r * r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale, bool) const {
    const float r = ScaledRadius(scale);
    // Bullet's capsule height leaves out the caps, so the full height must not be passed here.
    const float length = ScaledCylinderLength(scale);
    switch (direction_) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, length);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, length);
        case CapsuleDirection::Y: break;
    }
    // Plain btCapsuleShape lies along y.
    return std::make_unique<btCapsuleShape>(r, length);
}

void CapsuleCollider::DeclareFields(FieldList<CapsuleCollider>& f) {
    f.Include(&Collider::DeclareFields);
    // These setters skip ShapeChanged, so loading several fields does not rebuild the shape for
    // each.
    f.Field<float>(
        "radius", &CapsuleCollider::radius, [](CapsuleCollider& c, float r) { c.radius_ = std::fabs(r); },
        "Radius of the rounded ends");
    f.Field<float>(
        "height", &CapsuleCollider::height, [](CapsuleCollider& c, float h) { c.height_ = std::fabs(h); },
        "Full length, ends included");
    f.Field<int>(
        "direction", [](const CapsuleCollider& c) { return static_cast<int>(c.direction_); },
        [](CapsuleCollider& c, int d) { c.direction_ = static_cast<CapsuleDirection>(d); },
        "The axis it lies along: 0 (x), 1 (y) or 2 (z)", FieldRange{0.0f, 2.0f});
}

}  // namespace Vantoro::Engine
