/*
 * Answers ray, sphere-cast and overlap queries by running Bullet's own tests with collector
 * callbacks that filter and store the hits. Each query packs its mask and trigger rule into a
 * QueryFilter, and the collector uses it twice: MayAccept turns away whole Bullet objects before
 * their shapes are tested, then Accepts judges the exact collider that was hit. Casts gather into
 * a HitList sorted by distance, while overlaps write straight into the caller's span and skip
 * repeats. The world is reached through bulletWorld(), which first lets waiting static colliders
 * enter, so a collider made a moment ago can already be found.
 */
#include "engine/physics/physics_queries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

// Bullet needs a finite ray; this is far beyond any level.
constexpr float LONGEST_CAST = 10000.0f;

// The part and triangle index tell which collider of a body was struck. Bullet sends no shape info
// for a plain convex shape, and the object alone then has to decide.
Collider* ColliderHit(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* part) {
    return part ? PhysicsWorld::ColliderAt(object, part->m_shapePart, part->m_triangleIndex) : PhysicsWorld::ColliderAt(object);
}

// Keeps the hits sorted by distance in a fixed buffer.
class HitList {
public:
    explicit HitList(std::span<RaycastHit> hits) : hits_(hits) {}
    int count() const { return count_; }
    // Insertion sort from the back. With room for two and distances 1 and 3 stored, a hit at 2
    // starts at slot 1, finds 1 in front of it and overwrites the 3. An equal distance goes behind
    // the hits already there, or is dropped when the buffer is full.
    void Insert(const RaycastHit& hit) {
        if (hits_.empty()) return;
        if (count_ == static_cast<int>(hits_.size()) && hits_.back().distance <= hit.distance) return;
        // The first free slot, or the last slot once the buffer is full, which gives up the
        // farthest hit.
        int at = std::min(count_, static_cast<int>(hits_.size()) - 1);
        while (at > 0 && hits_[static_cast<std::size_t>(at - 1)].distance > hit.distance) {
            hits_[static_cast<std::size_t>(at)] = hits_[static_cast<std::size_t>(at - 1)];
            --at;
        }
        hits_[static_cast<std::size_t>(at)] = hit;
        count_ = std::min(count_ + 1, static_cast<int>(hits_.size()));
    }

private:
    std::span<RaycastHit> hits_;
    int count_ = 0;
};

// The collectors hold references to this and to the HitList, so both must stay in scope until
// Bullet's test returns.
struct QueryFilter {
    const PhysicsQueries& queries;
    LayerMask mask;
    QueryTriggerInteraction triggers;
};

class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const QueryFilter& filter, HitList& hits, btVector3 from, btVector3 to, float length)
        : filter_(filter), hits_(hits), from_(from), to_(to), length_(length) {
        // Triangles struck from behind are not reported, so a ray starting inside a mesh passes
        // out through it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.queries.MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_.mask,
                                         filter_.triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = ColliderHit(*result.m_collisionObject, result.m_localShapeInfo);
        // Returning the unchanged closest fraction, here and after a stored hit, keeps Bullet from
        // shortening the ray. Returning the hit's own fraction would make it skip everything
        // farther away, and RaycastNonAlloc could not list all hits.
        if (!collider || !filter_.queries.Accepts(*collider, filter_.mask, filter_.triggers)) return m_closestHitFraction;
        // Some shapes report the normal in the object's own space; only the rotation is applied,
        // since a direction has no position.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        hits_.Insert({ToVec3(from_.lerp(to_, result.m_hitFraction)), ToVec3(normal.normalized()),
                      result.m_hitFraction * length_, collider});
        return m_closestHitFraction;
    }

private:
    const QueryFilter& filter_;
    HitList& hits_;
    btVector3 from_, to_;
    float length_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const QueryFilter& filter, HitList& hits, float length) : filter_(filter), hits_(hits), length_(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.queries.MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_.mask,
                                         filter_.triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = ColliderHit(*result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!collider || !filter_.queries.Accepts(*collider, filter_.mask, filter_.triggers)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        // Despite its name the sweep's hit point is already in world space, so it is stored
        // without a transform. The distance is how far the sphere's centre travelled, not how far
        // away the touched point is: a fraction of 0.25 over a length of 8 gives 2.
        hits_.Insert({ToVec3(result.m_hitPointLocal), ToVec3(normal.normalized()), result.m_hitFraction * length_, collider});
        return m_closestHitFraction;
    }

private:
    const QueryFilter& filter_;
    HitList& hits_;
    float length_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe, std::span<Ref<Collider>> results)
        : filter_(filter), probe_(probe), results_(results) {}
    int count() const { return count_; }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.queries.MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_.mask,
                                         filter_.triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB) override {
        // Bullet can also report points that are close but still apart; a positive distance means
        // there is no touch.
        if (point.getDistance() > 0.0f) return 0.0f;
        // Bullet may hand over the two objects in either order, so the probe is recognised by
        // address and the part and index are taken from the other side.
        const bool probeIsA = a->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        // PhysicsWorld stores the collider on its shape when it builds one, so a compound's child
        // names its collider directly. The lookup by part and index covers shapes without that
        // pointer.
        Collider* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!collider)
            collider = PhysicsWorld::ColliderAt(*other->getCollisionObject(), probeIsA ? partB : partA, probeIsA ? indexB : indexA);
        if (!collider || !filter_.queries.Accepts(*collider, filter_.mask, filter_.triggers)) return 0.0f;
        // One collider can touch the probe at several points, and each point calls in here.
        for (int i = 0; i < count_; ++i)
            if (results_[static_cast<std::size_t>(i)].get() == collider) return 0.0f;
        // Once the span is full further colliders are dropped, and an empty span takes none.
        if (count_ < static_cast<int>(results_.size())) results_[static_cast<std::size_t>(count_++)] = collider;
        return 0.0f;
    }

private:
    const QueryFilter& filter_;
    const btCollisionObject& probe_;
    std::span<Ref<Collider>> results_;
    int count_ = 0;
};

bool ValidDirection(Vec3 direction, const char* where) {
    // The sum is non-finite as soon as one component is infinite or NaN, so a single test covers
    // all three. A zero vector has to be refused because normalizing it would divide by zero.
    if (glm::length(direction) > 1e-6f && std::isfinite(direction.x + direction.y + direction.z)) return true;
    Log::Error(where, "the direction must be a finite non-zero vector");
    return false;
}

}  // namespace

bool PhysicsQueries::Accepts(const Collider& collider, LayerMask mask, QueryTriggerInteraction triggers) const {
    // One bit per layer: mask 5 has bits 0 and 2 set, so it lets through layers 0 and 2 only.
    if (!((mask >> collider.sceneObject().layer()) & 1u)) return false;
    if (!collider.isTrigger()) return true;
    // Only triggers get this far; UseGlobal defers to the world's setting, and of the other two
    // values Collide alone lets them through.
    if (triggers == QueryTriggerInteraction::UseGlobal) return world_.queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

bool PhysicsQueries::MayAccept(const btCollisionObject& object, LayerMask mask, QueryTriggerInteraction triggers) const {
    // A body can hold colliders on several layers, so this only rules out bodies with no layer in
    // the mask; the collector still asks Accepts about the collider that was hit. Triggers need no
    // test here, because they have Bullet objects of their own.
    if (object.getUserIndex() == static_cast<int>(PhysicsObjectKind::Body))
        return (static_cast<const Rigidbody*>(object.getUserPointer())->layerBits_ & mask) != 0;
    const Collider* collider = PhysicsWorld::ColliderAt(object);
    return collider && Accepts(*collider, mask, triggers);
}

bool PhysicsQueries::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers) const {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool PhysicsQueries::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers) const {
    // A buffer of one keeps the nearest hit, since HitList replaces a farther one. When nothing is
    // hit, `hit` keeps what the caller had in it.
    return RaycastNonAlloc(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, mask, triggers) > 0;
}

int PhysicsQueries::RaycastNonAlloc(Vec3 origin, Vec3 direction, std::span<RaycastHit> hits, float maxDistance,
                                    LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!ValidDirection(direction, "PhysicsQueries::Raycast")) return 0;
    // UNLIMITED is infinity and would give an end point that is not finite, so it becomes 10000
    // here. Hit distances are measured against this shortened length.
    const float length = std::min(maxDistance, LONGEST_CAST);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
    const QueryFilter filter{*this, mask, triggers};
    HitList list(hits);
    RayCollector collector(filter, list, from, to, length);
    world_.bulletWorld().rayTest(from, to, collector);
    return list.count();
}

bool PhysicsQueries::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                                LayerMask mask, QueryTriggerInteraction triggers) const {
    return Cast(origin, radius, direction, std::span<RaycastHit>(&hit, 1), maxDistance, mask, triggers) > 0;
}

int PhysicsQueries::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> hits,
                                       float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) const {
    return Cast(origin, radius, direction, hits, maxDistance, mask, triggers);
}

int PhysicsQueries::Cast(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> hits, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!ValidDirection(direction, "PhysicsQueries::SphereCast")) return 0;
    const float length = std::min(maxDistance, LONGEST_CAST);
    // A zero or negative radius becomes a tiny sphere, so the sweep still has a shape to move.
    const btSphereShape sphere(std::max(radius, 1e-4f));
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + glm::normalize(direction) * length));
    const QueryFilter filter{*this, mask, triggers};
    HitList list(hits);
    SweepCollector collector(filter, list, length);
    world_.bulletWorld().convexSweepTest(&sphere, from, to, collector);
    return list.count();
}

int PhysicsQueries::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask,
                                          QueryTriggerInteraction triggers) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    return Overlap(probe, results, mask, triggers);
}

int PhysicsQueries::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, std::span<Ref<Collider>> results,
                                       Quat orientation, LayerMask mask, QueryTriggerInteraction triggers) const {
    // Negative extents count by their size and flat ones get a minimal thickness: (-2, 0, 1)
    // becomes (2, 0.0001, 1).
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(ToBullet(center, glm::normalize(orientation)));
    return Overlap(probe, results, mask, triggers);
}

int PhysicsQueries::Overlap(const btCollisionObject& probe, std::span<Ref<Collider>> results, LayerMask mask,
                            QueryTriggerInteraction triggers) const {
    const QueryFilter filter{*this, mask, triggers};
    OverlapCollector collector(filter, probe, results);
    // The probe is never added to the world; contactTest compares it with what lies in its bounds.
    // The cast is there because Bullet takes a non-const object.
    world_.bulletWorld().contactTest(const_cast<btCollisionObject*>(&probe), collector);
    return collector.count();
}

}  // namespace Vantoro::Engine
