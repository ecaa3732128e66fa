#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <typeinfo>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

bool IsTriggerObject(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The physics layer's own components keep Component's empty contact callbacks: calling them, and
// checking before each call that it may still be made, changes nothing. Exact types only, since a
// class derived from one of them may listen. The type names are compared by address: the same
// address is the same type, and a type whose name lies elsewhere is simply called as any other.
bool HearsNothing(const Component& component) {
    static const std::array<const char*, 8> silent{
        typeid(BoxCollider).name(), typeid(SphereCollider).name(), typeid(CapsuleCollider).name(),
        typeid(MeshCollider).name(), typeid(Rigidbody).name(),      typeid(FixedJoint).name(),
        typeid(HingeJoint).name(),  typeid(ConfigurableJoint).name()};
    return std::find(silent.begin(), silent.end(), typeid(component).name()) != silent.end();
}

}  // namespace

Vec3 ContactTracker::PointVelocity(const Collider& collider, Vec3 point) {
    const Rigidbody* body = collider.attachedRigidbody();
    if (!body || !body->body_) return VEC3_ZERO;
    const Vec3 linear = body->isKinematic() ? body->velocity() : body->substepStartVelocity_;
    const Vec3 angular = body->isKinematic() ? body->angularVelocity() : body->substepStartAngularVelocity_;
    return linear + glm::cross(angular, point - body->worldCenterOfMass());
}

void ContactTracker::RecordSubstep(const ContactDispatcher& dispatcher, const BulletWorld& world, int substep) {
    const int count = dispatcher.getNumManifolds();
    if (manifolds_.size() < static_cast<std::size_t>(count)) manifolds_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        ManifoldRecord& record = manifolds_[static_cast<std::size_t>(i)];
        const std::uint64_t serial = dispatcher.SerialAt(i);
        if (record.serial != serial || record.manifold != &manifold || !world.Untouched(manifold)) {
            record.serial = serial;
            record.manifold = &manifold;
            ReadManifold(manifold, record);
        }
        Replay(record, substep);
    }
}

void ContactTracker::ReadManifold(const btPersistentManifold& manifold, ManifoldRecord& record) {
    static_assert(std::tuple_size_v<decltype(record.points)> == MANIFOLD_CACHE_SIZE);
    record.count = 0;
    const int points = manifold.getNumContacts();
    if (points == 0) return;
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    const bool trigger = IsTriggerObject(objectA) || IsTriggerObject(objectB);
    const float reach = trigger ? 0.0f : PhysicsWorld::CONTACT_OFFSET;
    std::size_t hint = record.points[0].pair;
    for (int i = 0; i < points; ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() >= reach) continue;
        Collider* a = PhysicsWorld::ColliderAt(objectA, point.m_partId0, point.m_index0);
        Collider* b = PhysicsWorld::ColliderAt(objectB, point.m_partId1, point.m_index1);
        if (!a || !b || a == b) continue;
        const bool flipped = b->serial() < a->serial();
        if (flipped) std::swap(a, b);
        PointRecord& p = record.points[static_cast<std::size_t>(record.count++)];
        p.key = {a->serial(), b->serial()};
        p.pair = hint = PairIndex(p.key, hint);
        p.trigger = trigger;
        // Bullet's normal points from its second object to its first.
        const Vec3 normalTowardsA = ToVec3(point.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
        const Vec3 position = 0.5f * (ToVec3(point.getPositionWorldOnA()) + ToVec3(point.getPositionWorldOnB()));
        p.impulse = normalTowardsA * point.getAppliedImpulse();
        p.contact = {position, normalTowardsA, point.getDistance(), a, b};
    }
}

void ContactTracker::Replay(ManifoldRecord& record, int substep) {
    for (int i = 0; i < record.count; ++i) {
        PointRecord& point = record.points[static_cast<std::size_t>(i)];
        // The pair list moves pairs when others leave it.
        point.pair = PairIndex(point.key, point.pair);
        RecordPoint(pairs_[point.pair], point, substep);
    }
}

std::size_t ContactTracker::PairIndex(const Key& key, std::size_t hint) {
    if (hint < pairs_.size() && pairs_[hint].key == key) return hint;
    const auto [it, added] = index_.try_emplace(key, pairs_.size());
    if (added) {
        pairs_.emplace_back();
        pairs_.back().key = key;
    }
    return it->second;
}

bool ContactTracker::Current(const Pair& pair) {
    return pair.a && pair.b && pair.a->serial() == pair.key.first && pair.b->serial() == pair.key.second;
}

void ContactTracker::RemoveAt(std::size_t index) {
    index_.erase(pairs_[index].key);
    if (index + 1 < pairs_.size()) {
        pairs_[index] = std::move(pairs_.back());
        index_[pairs_[index].key] = index;
    }
    pairs_.pop_back();
}

void ContactTracker::RecordPoint(Pair& pair, const PointRecord& point, int substep) {
    Collision& c = pair.seenFromA;
    Collider& a = *point.contact.thisCollider;
    Collider& b = *point.contact.otherCollider;
    if (pair.touchedStep != step_) {
        pair.a = &a;
        pair.b = &b;
        pair.trigger = point.trigger;
        pair.touchedStep = step_;
        c.this_ = &a;
        c.other_ = &b;
        c.impulse_ = VEC3_ZERO;
        c.relativeVelocity_ = PointVelocity(b, point.contact.point) - PointVelocity(a, point.contact.point);
    }
    if (pair.substep != substep || c.count_ == 0) {
        pair.substep = substep;
        c.count_ = 0;
    }
    c.impulse_ += point.impulse;
    if (c.count_ < Collision::MAX_CONTACTS) c.contacts_[static_cast<std::size_t>(c.count_++)] = point.contact;
}

void ContactTracker::ForgetCollider(Collider& collider) { collider.RenewSerial(); }

void ContactTracker::Dispatch() {
    lasting_.clear();
    exits_.clear();
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        if (!Current(pair)) {
            RemoveAt(i);
            continue;
        }
        if (pair.touchedStep == step_) {
            // Pairs before the one being looked at never move: a removal fills its hole from the back.
            lasting_.push_back({pair.touching ? Phase::Stay : Phase::Enter, i});
            pair.touching = true;
            pair.substep = -1;
            ++i;
        } else {
            if (pair.touching) exits_.push_back({pair.trigger, pair.a, pair.b, pair.seenFromA});
            RemoveAt(i);
        }
    }
    // Callbacks cannot add or remove pairs, so the lasting ones are read where they are.
    for (const Lasting& event : lasting_) {
        const Pair& pair = pairs_[event.pair];
        Deliver(event.phase, pair.trigger, pair.a, pair.b, pair.seenFromA);
    }
    // Exits come last, whatever order the pairs sit in: a receiver keeping "touching anything" from
    // these callbacks sees an ending contact clear it for the step, even beside a lasting one.
    for (const Ended& exit : exits_) Deliver(Phase::Exit, exit.trigger, exit.a, exit.b, exit.seenFromA);
}

void ContactTracker::Deliver(Phase phase, bool trigger, const Ref<Collider>& a, const Ref<Collider>& b,
                             const Collision& seenFromA) {
    if (!a || !b) return;
    if (CollectReceivers(*a)) DeliverSide(phase, trigger, seenFromA);
    if (!a || !b || !CollectReceivers(*b)) return;
    // The same contact seen from B: the other way round, normals and velocities reversed.
    Collision fromB = seenFromA;
    fromB.this_ = b.get();
    fromB.other_ = a.get();
    fromB.impulse_ = -fromB.impulse_;
    fromB.relativeVelocity_ = -fromB.relativeVelocity_;
    for (int i = 0; i < fromB.count_; ++i) {
        ContactPoint& p = fromB.contacts_[static_cast<std::size_t>(i)];
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    DeliverSide(phase, trigger, fromB);
}

bool ContactTracker::CollectReceivers(const Collider& collider) {
    receivers_.clear();
    auto collect = [&](const SceneObject& object) {
        const std::size_t from = receivers_.size();
        for (const auto& component : object.components())
            if (!HearsNothing(*component)) receivers_.emplace_back(component.get());
        // Only an object with someone to hear is worth the walk up its hierarchy.
        if (receivers_.size() > from && (!object.activeInHierarchy() || object.destroyed())) receivers_.resize(from);
    };
    collect(collider.sceneObject());
    const Rigidbody* body = collider.attachedRigidbody();
    if (body && &body->sceneObject() != &collider.sceneObject()) collect(body->sceneObject());
    return !receivers_.empty();
}

void ContactTracker::DeliverSide(Phase phase, bool trigger, const Collision& collision) {
    const Ref<Collider> self = collision.this_;
    const Ref<Collider> other = collision.other_;
    for (const Ref<Component>& ref : receivers_) {
        Component* receiver = ref.get();
        // A previous callback may have destroyed or deactivated either side: a collider that left the
        // world (disabled, deactivated, destroyed) is heard of no more.
        if (!receiver || receiver->destroyed() || !self || !other || !receiver->sceneObject().activeInHierarchy() ||
            !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled())
            continue;
        if (trigger) {
            switch (phase) {
                case Phase::Enter: receiver->OnTriggerEnter(*other); break;
                case Phase::Stay: receiver->OnTriggerStay(*other); break;
                case Phase::Exit: receiver->OnTriggerExit(*other); break;
            }
        } else {
            switch (phase) {
                case Phase::Enter: receiver->OnCollisionEnter(collision); break;
                case Phase::Stay: receiver->OnCollisionStay(collision); break;
                case Phase::Exit: receiver->OnCollisionExit(collision); break;
            }
        }
    }
}

}  // namespace Vantoro::Engine
