#pragma once
// Base of the collider shapes. A collider without a body of its own joins the nearest body on
// its object or a parent as part of a compound; without any body it is static. Triggers report
// overlaps and never push anything.
#include <cstdint>
#include <memory>

#include "engine/math/math_types.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/util/slot_list.h"
#include "engine/scene/ref.h"

class btCollisionShape;
class btCollisionObject;

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The collider's own material: edits take effect on the next sub-step, also on touching contacts.
    PhysicsMaterial& material() { return material_; }
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material) { material_ = material; }
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_.get(); }
    // Creation order, process-wide: orders contact pairs so that dispatch is reproducible.
    std::uint64_t serial() const { return serial_; }

    // Volume in cubic metres at the given world scale (density-based mass).
    virtual float Volume(Vec3 scale) const = 0;
    // Bullet shape at the given world scale; `simulated` is false for static and kinematic owners
    // (mesh colliders use their triangles then, a convex hull otherwise).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool simulated) const = 0;

    static void DeclareFields(FieldList<Collider>& f);

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after a change of size or form.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;

    void RenewSerial();

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    std::uint64_t serial_ = 0;  // renewed when it leaves the world, which forgets its contact pairs

    // Owned by the world while the collider is registered.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers only
    Ref<Rigidbody> body_;
    Vec3 builtScale_{1.0f};
    int builtLayer_ = 0;
    Vec3 relativePosition_{0.0f};  // pose of the shape relative to the body's object
    Quat relativeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::size_t worldSlot_ = NOT_LISTED;  // index in the physics world's list
};

}  // namespace Vantoro::Engine
