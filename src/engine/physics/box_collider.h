/*
 * A box collider that stores its unscaled size alone and takes the world scale as an argument
 * wherever a volume or shape is derived.
 */
#pragma once
#include "engine/physics/collider.h"

namespace Vantoro::Engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local space.
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

    static void DeclareFields(FieldList<BoxCollider>& f);
    std::string_view TypeName() const override { return "BoxCollider"; }
    float Volume(Vec3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool simulated) const override;

private:
    // Not negative, since both setters store absolute values.
    Vec3 size_{1.0f};
};

}  // namespace Vantoro::Engine
