/*
 * Derives the sphere's volume and its Bullet shape from one scaled radius, so both describe the
 * same sphere under uneven scales.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/assets/component_fields.h"

namespace Vantoro::Engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

float SphereCollider::ScaledRadius(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    // Mirrored axes count by their size, and a zero scale still yields 1e-4. Radius 0.5 at scale
    // (1, -3, 2) gives 0.5 * 3 = 1.5.
    return std::max(1e-4f, radius_ * glm::max(s.x, glm::max(s.y, s.z)));
}

float SphereCollider::Volume(Vec3 scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale, bool) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

void SphereCollider::DeclareFields(FieldList<SphereCollider>& f) {
    f.Include(&Collider::DeclareFields);
    f.Field<float>(
        "radius", &SphereCollider::radius, [](SphereCollider& s, float r) { s.radius_ = std::fabs(r); },
        "Radius in the object's local space");
}

}  // namespace Vantoro::Engine
