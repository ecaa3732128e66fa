#pragma once
#include "engine/physics/collider.h"

namespace Vantoro::Engine {

class SphereCollider : public Collider {
public:
    // Scaled by the largest axis of the object's world scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void DeclareFields(FieldList<SphereCollider>& f);
    std::string_view TypeName() const override { return "SphereCollider"; }
    float Volume(Vec3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool simulated) const override;

private:
    float ScaledRadius(Vec3 scale) const;
    float radius_ = 0.5f;
};

}  // namespace Vantoro::Engine
