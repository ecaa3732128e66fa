#pragma once
// What a contact callback receives, seen from the component's side: the other collider and body,
// the contact points, the total impulse of the step and the velocity of the other side relative
// to this one when they met. Valid for the duration of the callback only.
#include <array>
#include <span>

#include "engine/physics/contact_point.h"

namespace Vantoro::Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class Collision {
public:
    static constexpr int MAX_CONTACTS = 8;

    Collider& collider() const { return *other_; }
    Collider& thisCollider() const { return *this_; }
    // The other side's body, null for a static collider.
    Rigidbody* rigidbody() const;
    SceneObject& gameObject() const;
    Transform& transform() const;
    Vec3 impulse() const { return impulse_; }
    Vec3 relativeVelocity() const { return relativeVelocity_; }
    int contactCount() const { return count_; }
    const ContactPoint& GetContact(int index) const { return contacts_[static_cast<std::size_t>(index)]; }
    std::span<const ContactPoint> contacts() const { return {contacts_.data(), static_cast<std::size_t>(count_)}; }

private:
    friend class ContactTracker;

    Collider* this_ = nullptr;
    Collider* other_ = nullptr;
    Vec3 impulse_{0.0f};
    Vec3 relativeVelocity_{0.0f};
    std::array<ContactPoint, MAX_CONTACTS> contacts_{};
    int count_ = 0;
};

}  // namespace Vantoro::Engine
