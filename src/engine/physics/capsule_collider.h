/*
 * A capsule collider holding unscaled dimensions and an axis; the private helpers apply the world
 * scale for both the volume and the shape.
 */
#pragma once
#include "engine/physics/collider.h"

namespace Vantoro::Engine {

// The values index the components of a scale vector and are written out as the "direction" field,
// so they must stay 0, 1 and 2.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Total length along the axis, end caps included; never shorter than the diameter.
    float height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    static void DeclareFields(FieldList<CapsuleCollider>& f);
    std::string_view TypeName() const override { return "CapsuleCollider"; }
    float Volume(Vec3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool simulated) const override;

private:
    float ScaledRadius(Vec3 scale) const;
    // Length of the straight part between the caps, 0 at the least.
    float ScaledCylinderLength(Vec3 scale) const;
    float radius_ = 0.5f;
    // With the default radius this leaves a straight part of 1.
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace Vantoro::Engine
