#pragma once
// The physics subsystem: one Bullet world stepped from the engine's fixed step with internal
// sub-steps of about 1/240 s (longer sub-steps let wheels sink and hinges stretch). Each step:
//   sync moved transforms, layers and joints into Bullet -> sub-steps -> write poses back to the
//   transforms -> broken joints -> contact and trigger callbacks.
// Components register themselves while enabled on an active object.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/debug_line.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"
#include "engine/util/slot_list.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace Vantoro::Engine {

class BulletWorld;
class Collider;
class ContactDispatcher;
class ContactTracker;
class DebugLineCollector;
class Engine;
class Joint;
class PairFilter;
class PhysicsQueries;
class Rigidbody;

// Tags Bullet objects through their user index, so contacts and queries find their owners.
enum class PhysicsObjectKind { Body = 1, Collider = 2 };

class PhysicsWorld : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Physics; }
    static constexpr float SUBSTEP_DURATION = 1.0f / 240.0f;
    static constexpr int MAX_SUBSTEPS = 32;
    // Colliders closer than this count as touching.
    static constexpr float CONTACT_OFFSET = 0.01f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The engine's physics world, or null when it has none.
    static PhysicsWorld* Of(Engine& engine);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    const LayerCollisionMatrix& layers() const { return layers_; }
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const { return layers_.Collides(a, b); }
    // See LayerCollisionMatrix::Load for the table's form.
    bool LoadLayerCollisionMatrix(const nlohmann::json& table);

    // Whether queries asked to use the global choice see triggers (they do by default).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    PhysicsQueries& queries() { return *queries_; }
    // Brings transforms and layers changed since the last step into Bullet now, so a query made
    // right after objects were placed or reset sees them where they are (each step does it first).
    void SyncTransforms();
    // The bodies in the world, in the order every step visits them.
    const std::vector<Rigidbody*>& bodies() const { return bodies_.items(); }

    // Outlines of every collider and joint frame, rebuilt on each call.
    const std::vector<DebugLine>& DebugLines();

    // Sub-steps used for a fixed step of `dt` seconds.
    static int SubstepCount(float dt);

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& component) override;

    // Registration, called by the components.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyTypeChanged(Rigidbody& body);
    void BodyTransformChanged(Rigidbody& body);
    // A collider without a body waits outside Bullet until the next step, query, body entry or a
    // body put to sleep: made with a body in the same breath (a template object, a spawned crate),
    // it then enters Bullet once, with the body, instead of as a static object that the body takes
    // out again. It wakes the bodies around it when made, as entering would.
    void EnterWaitingStatics();
    // A body put to sleep by hand: waiting colliders enter first, and a static object arriving,
    // moving or leaving near it has to wake it from now on.
    void BodyPutToSleep();
    void CenterOfMassMoved(Rigidbody& body, Vec3 localShift);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // The collider behind a Bullet object, from the part of it Bullet reports: a child of a body's
    // compound by its index with no shape part (-1), or a triangle of a mesh by its mesh part and
    // triangle, the child it belongs to unsaid. Triangles so belong to the body's mesh collider (the
    // first, should a body have two). With no part known, a body answers with its first collider.
    static Collider* ColliderAt(const btCollisionObject& object, int shapePart, int index);
    static Collider* ColliderAt(const btCollisionObject& object) { return ColliderAt(object, -1, -1); }
    // Broadphase rule: layers, and at least one side able to react.
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
    // Before each solve: drop points between colliders whose layers do not collide and apply the
    // current materials to the rest. Manifolds the internal step left untouched were prepared when
    // their points were made, and no solve reads them while both sides sleep.
    void PrepareContacts(btPersistentManifold** manifolds, int count) const;
    btDiscreteDynamicsWorld& bulletWorld();

private:
    Rigidbody* FindBodyFor(const Collider& collider) const;
    // Colliders in the body's tree that belong to it now but are not attached to it yet.
    void AdoptColliders(Rigidbody& body);
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void CreateStandaloneObject(Collider& collider, Rigidbody* body);
    bool Waiting(const Collider& collider) const;
    void PlaceStandaloneObject(Collider& collider) const;
    // Bodies asleep on or against a static object never test it again by themselves: arriving,
    // moving or leaving, it wakes every body within its bounds.
    void WakeBodiesWithin(const btCollisionObject& object) const;
    // Whether some body is in a state a wake changes (asleep, or its sleep countdown started).
    bool AnyBodyAWakeWouldChange() const;
    static bool InBullet(const Rigidbody& body);
    static bool InBullet(const btCollisionObject& object);
    // Both safe to call whether or not the body is in Bullet.
    void AddToBullet(Rigidbody& body);
    void RemoveFromBullet(Rigidbody& body);
    void RefilterAll();
    void DropJoint(Joint& joint);
    void DropJointsOf(Rigidbody& body);

    void Sync();
    void SyncBodies();
    void SyncColliders();
    void SyncJoints(float substepDuration);
    void PlaceAttachedTriggers();
    void WriteBack();
    void HandleBrokenJoints();

    Engine& engine_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers_;
    bool queriesHitTriggers_ = true;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<BulletWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<PhysicsQueries> queries_;
    std::vector<Collider*> waitingStatics_;  // in the order they were made
    // False while a wake can change nothing: every moving body is awake with its sleep countdown
    // not started, as in a world whose bodies were all made since the last step (a level being
    // built). Each static object made then skips its search of the broadphase for bodies to wake.
    // Only a step and a body put to sleep by hand make bodies a wake would change.
    bool wakeMatters_ = false;
    std::unique_ptr<DebugLineCollector> debugLines_;

    // Removal moves the last member into the hole, so the same calls give the same order.
    SlotList<Rigidbody, &Rigidbody::worldSlot_> bodies_;
    SlotList<Collider, &Collider::worldSlot_> colliders_;
    SlotList<Joint, &Joint::worldSlot_> joints_;
    std::vector<Rigidbody*> massRefresh_;
    std::vector<Rigidbody*> writeOrder_;
    std::vector<Ref<Joint>> broken_;
};

}  // namespace Vantoro::Engine
