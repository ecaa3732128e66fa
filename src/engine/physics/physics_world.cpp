/*
 * Keeps a Bullet world in step with the scene's bodies, colliders and joints, and writes the
 * simulated poses back. A solid collider under a body becomes part of that body's shape, while
 * triggers and colliders without a body get Bullet objects of their own. New static ones wait in
 * waitingStatics_ until a step, a query or another object entering needs them. FixedStep takes in
 * moved transforms, builds joints, runs the sub-steps, then writes transforms back before joints
 * break and contacts are dispatched. Transform changed flags carry edits into Sync, so the world
 * clears them after its own writes.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <iterator>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/balanced_broadphase.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/debug_line_collector.h"
#include "engine/physics/joint.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// Every object takes part in every broadphase pair test; PairFilter makes the real decision.
constexpr int FILTER_GROUP = btBroadphaseProxy::DefaultFilter;
constexpr int FILTER_MASK = btBroadphaseProxy::AllFilter;

template <typename T>
void EraseValue(std::vector<T*>& list, const T* value) {
    // Erases every occurrence and keeps the order of the rest; a value that is not in the list
    // changes nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Walks the object's tree, not entering subtrees for which `enter` says no.
template <typename Enter, typename Visit>
void WalkTree(SceneObject& object, Enter&& enter, Visit&& visit) {
    // The starting object is visited without asking `enter`. AdoptColliders needs that: its start
    // holds the body itself, and its rule would otherwise turn it away.
    visit(object);
    for (Transform* child : object.transform().children())
        if (enter(child->sceneObject())) WalkTree(child->sceneObject(), enter, visit);
}

// Out-of-range layers count as layer 0, which keeps shifts such as 1u << builtLayer_ within range.
int ValidLayerOf(const SceneObject& object) {
    const int layer = object.layer();
    return LayerCollisionMatrix::ValidLayer(layer) ? layer : 0;
}

bool ScaleChanged(const Collider& collider, Vec3 builtScale) {
    // A change on a single axis is enough. The small tolerance keeps rounding in the parent chain
    // from rebuilding the shape.
    return glm::any(glm::greaterThan(glm::abs(collider.transform().lossyScale() - builtScale), Vec3(1e-6f)));
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

// What a Bullet object stands for, for the pairing rule.
struct PairSide {
    // The defaults pair with nothing: an object that names neither a body nor a collider keeps
    // empty masks and fails ShouldPair's first test.
    std::uint32_t layers = 0;
    std::uint32_t collidesWith = 0;
    const Rigidbody* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
};

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
    // Before the world's first Bullet allocation, so all of its memory comes from the pools.
    BulletMemory::Install();
    return std::make_unique<btDefaultCollisionConfiguration>();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      configuration_(MakeConfiguration()),
      dispatcher_(std::make_unique<ContactDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<BalancedBroadphase>()),
      pairFilter_(std::make_unique<PairFilter>(*this)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      contacts_(std::make_unique<ContactTracker>()),
      queries_(std::make_unique<PhysicsQueries>(*this)),
      debugLines_(std::make_unique<DebugLineCollector>()) {
    // Bullet gets raw pointers here and to the pair filter and debug drawer below. The unique_ptr
    // members own these objects, which have to live as long as the Bullet world uses them.
    world_ = std::make_unique<BulletWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    world_->setGravity(ToBullet(gravity_));
    // Static colliders keep their bounds until they are moved; only moving objects are refreshed each sub-step.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setDebugDrawer(debugLines_.get());
    debugLines_->setDebugMode(btIDebugDraw::DBG_DrawWireframe | btIDebugDraw::DBG_DrawConstraints);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (a test tearing down in another order): cut them loose.
    for (Joint* j : std::vector<Joint*>(joints_.items())) RemoveJoint(*j);
    // Colliders go before bodies, so RemoveBody finds none left to attach again elsewhere. The
    // loops run over copies because each call takes an entry out of the registry.
    for (Collider* c : std::vector<Collider*>(colliders_.items())) RemoveCollider(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_.items())) RemoveBody(*b);
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.GetSubsystem<PhysicsWorld>(); }

// Reaching Bullet through here lets waiting statics in first. Code that uses world_ directly has
// to see to that itself.
btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    EnterWaitingStatics();
    return *world_;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    // Bullet's setGravity hands the new value only to bodies that are awake, so every body is also
    // told to apply its settings again.
    for (Rigidbody* body : bodies_) body->ApplyMotionSettings();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    layers_.Set(a, b, collide);
    RefilterAll();
}

bool PhysicsWorld::LoadLayerCollisionMatrix(const nlohmann::json& table) {
    // A table that fails to load returns before any collider is rebuilt.
    if (!layers_.Load(table)) return false;
    RefilterAll();
    return true;
}

void PhysicsWorld::RefilterAll() {
    // Existing broadphase pairs were accepted under the old rule; rebuild everything.
    for (Collider* c : std::vector<Collider*>(colliders_.items())) ColliderChanged(*c);
}

int PhysicsWorld::SubstepCount(float dt) {
    // Rounds to the nearest whole number of sub-steps and runs at least one. A dt of 2.4 sub-step
    // durations gives 2, so FixedStep makes each 1.2 durations long; a dt of 0.3 rounds to 0 and
    // is raised to 1.
    return std::clamp(static_cast<int>(std::lround(dt / SUBSTEP_DURATION)), 1, MAX_SUBSTEPS);
}

const std::vector<DebugLine>& PhysicsWorld::DebugLines() {
    // The returned list is the collector's own buffer, so the next call overwrites what the caller
    // is holding.
    debugLines_->lines().clear();
    EnterWaitingStatics();
    world_->debugDrawWorld();
    return debugLines_->lines();
}

// ---- ownership lookups ------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderAt(const btCollisionObject& object, int shapePart, int index) {
    // A standalone object stands for exactly one collider, so part and index do not matter.
    if (object.getUserIndex() == static_cast<int>(PhysicsObjectKind::Collider))
        return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != static_cast<int>(PhysicsObjectKind::Body)) return nullptr;
    const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    const auto& children = body->colliders_;
    // Bullet sets the shape part for triangle meshes, and the index is then a triangle number
    // rather than a child, so the body's concave collider is looked up instead. For a compound's
    // child the part is -1 and the index counts children.
    if (shapePart >= 0) {
        const auto mesh = std::find_if(children.begin(), children.end(), [](const Collider* c) { return c->shape_->isConcave(); });
        if (mesh != children.end()) return *mesh;
    } else if (index >= 0 && index < static_cast<int>(children.size())) {
        // Holds only while colliders_ has the same order as the children of the body's compound
        // shape.
        return children[static_cast<std::size_t>(index)];
    }
    return children.empty() ? nullptr : children.front();
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        // The collider's own object is asked first, then its parents, so the nearest body wins.
        // Bodies that are not in this world or have no Bullet body are passed over, which is how
        // RemoveBody gets its released colliders to find the next body up.
        Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>();
        if (body && body->world_ == this && body->body_) return body;
    }
    return nullptr;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
    auto describe = [this](const btCollisionObject& object) {
        PairSide side;
        if (object.getUserIndex() == static_cast<int>(PhysicsObjectKind::Body)) {
            side.body = static_cast<const Rigidbody*>(object.getUserPointer());
            side.layers = side.body->layerBits_;
            side.collidesWith = side.body->collisionMask_;
        } else if (const Collider* c = ColliderAt(object)) {
            side.body = c->attachedRigidbody();
            side.layers = 1u << c->builtLayer_;
            side.collidesWith = layers_.CollisionMask(c->builtLayer_);
            side.trigger = c->isTrigger();
        }
        side.dynamic = side.body && !side.body->isKinematic();
        return side;
    };
    const PairSide sa = describe(a);
    const PairSide sb = describe(b);
    // Both sides have to agree. For a body the masks cover all of it, so a pair let through here
    // can still hold colliders whose layers do not collide; PrepareContacts removes those contact
    // points.
    if ((sa.collidesWith & sb.layers) == 0 || (sb.collidesWith & sa.layers) == 0) return false;
    if (sa.body && sa.body == sb.body) return false;
    // A trigger needs a body on at least one side, though a kinematic one will do. Two static
    // objects, such as a trigger without a body and a wall, never pair.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    // Without a dynamic side there is nothing a contact could push.
    return sa.dynamic || sb.dynamic;
}

void PhysicsWorld::PrepareContacts(btPersistentManifold** manifolds, int count) const {
    for (int m = 0; m < count; ++m) {
        btPersistentManifold& manifold = *manifolds[m];
        if (world_->Untouched(manifold)) continue;
        // A manifold's points mostly join the same two colliders: their rule and materials are
        // looked up once per run of points.
        const Collider* lastA = nullptr;
        const Collider* lastB = nullptr;
        bool collides = false;
        float friction = 0.0f;
        float bounciness = 0.0f;
        // Runs backwards because removeContactPoint moves the last point into the gap. Of four
        // points, removing number 1 puts number 3 there, and number 3 has already been handled.
        for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
            btManifoldPoint& point = manifold.getContactPoint(i);
            const Collider* a = ColliderAt(*manifold.getBody0(), point.m_partId0, point.m_index0);
            const Collider* b = ColliderAt(*manifold.getBody1(), point.m_partId1, point.m_index1);
            if (!a || !b) continue;
            if (a != lastA || b != lastB) {
                lastA = a;
                lastB = b;
                collides = layers_.Collides(a->builtLayer_, b->builtLayer_);
                friction = PhysicsMaterial::CombinedFriction(a->material(), b->material());
                bounciness = PhysicsMaterial::CombinedBounciness(a->material(), b->material());
            }
            if (!collides) {
                manifold.removeContactPoint(i);
                continue;
            }
            // Replaces the values Bullet combined itself, so the materials' combine modes decide.
            // Points without a known collider on both sides keep Bullet's values.
            point.m_combinedFriction = friction;
            point.m_combinedRestitution = bounciness;
        }
    }
}

// ---- bodies -----------------------------------------------------------------------------------

bool PhysicsWorld::InBullet(const Rigidbody& body) { return body.body_->getBroadphaseHandle() != nullptr; }

// Bullet creates the broadphase handle when an object is added and clears it on removal, so the
// handle tells whether the object is in.
bool PhysicsWorld::InBullet(const btCollisionObject& object) { return object.getBroadphaseHandle() != nullptr; }

void PhysicsWorld::AddToBullet(Rigidbody& body) {
    if (InBullet(body)) return;
    // Bullet meets objects in the order they were made.
    EnterWaitingStatics();
    world_->addRigidBody(body.body_.get(), FILTER_GROUP, FILTER_MASK);
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& body) {
    if (InBullet(body)) world_->removeRigidBody(body.body_.get());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.CreateBody();
    bodies_.Add(body);
    // Colliders join before the body enters Bullet, so it enters once, with its final shape.
    AdoptColliders(body);
    AddToBullet(body);
    // The body has just entered at its current pose; a flag left set would have the next Sync
    // teleport it there again.
    body.transform().ClearChanged();
    for (Joint* j : joints_) j->FramesChanged();
}

void PhysicsWorld::AdoptColliders(Rigidbody& body) {
    // Only the body's own tree can hold its colliders, and a subtree under another body in this
    // world belongs to that one.
    std::vector<Collider*> adopted;
    std::vector<Collider*> found;
    WalkTree(
        body.sceneObject(),
        [&](const SceneObject& o) {
            const auto* inner = o.GetComponent<Rigidbody>();
            return !(inner && inner->world_ == this && inner->body_);
        },
        [&](SceneObject& o) {
            found.clear();
            o.GetComponents(found);
            for (Collider* c : found)
                if (c->world_ == this && c->body_.get() != &body) adopted.push_back(c);
        });
    // Changed only once the walk is done. Each collider is detached and attached again, and
    // FindBodyFor now finds this body as the nearest one.
    for (Collider* c : adopted) ColliderChanged(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    // Constraints refer to the Bullet body, so they have to leave the world before DestroyBody.
    DropJointsOf(body);
    if (body.body_) RemoveFromBullet(body);
    std::vector<Collider*> released = body.colliders_;
    // Triggers have their own Bullet objects and need a proper detach, which edits triggers_,
    // hence the copy. The solid colliders skip DetachCollider, since it would rebuild the body's
    // shape once for each of them.
    for (Collider* trigger : std::vector<Collider*>(body.triggers_)) {
        DetachCollider(*trigger);
        released.push_back(trigger);
    }
    body.DestroyBody();
    body.world_ = nullptr;
    bodies_.Remove(body);
    EraseValue(massRefresh_, &body);
    // The body is gone by now, so its compound no longer uses these shapes and they can be freed.
    // Enabled colliders join the next body up or become static; destroyed or disabled ones stay
    // unattached.
    for (Collider* c : released) {
        c->shape_.reset();
        c->body_.Reset();
        if (c->IsActiveAndEnabled() && !c->destroyed()) AttachCollider(*c);
    }
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& body) {
    if (body.world_ != this || !body.body_) return;
    // Taking the body out and adding it again makes Bullet ask ShouldPair anew, whose answer
    // depends on whether the body is dynamic.
    RemoveFromBullet(body);
    // Mesh colliders change form between triangles and hull; keep the old shapes until the compound lets go.
    std::vector<std::unique_ptr<btCollisionShape>> old;
    for (Collider* c : body.colliders_) {
        auto shape = c->CreateShape(c->builtScale_, !body.isKinematic_);
        // A collider that gives no new shape keeps its old one.
        if (!shape) continue;
        shape->setUserPointer(c);
        old.push_back(std::move(c->shape_));
        c->shape_ = std::move(shape);
    }
    body.RebuildShape();
    old.clear();
    AddToBullet(body);
}

void PhysicsWorld::BodyTransformChanged(Rigidbody& body) {
    if (body.world_ != this || !body.body_) return;
    body.TeleportToTransform();
    // The move has been dealt with, so the next SyncBodies must not teleport the body a second
    // time.
    body.transform().ClearChanged();
}

void PhysicsWorld::CenterOfMassMoved(Rigidbody& body, Vec3 localShift) {
    for (Joint* j : joints_)
        if (j->Involves(body)) j->ShiftFrames(body, localShift);
}

// ---- colliders --------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    colliders_.Add(collider);
    AttachCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world_ != this) return;
    DetachCollider(collider);
    colliders_.Remove(collider);
    contacts_->ForgetCollider(collider);
    collider.world_ = nullptr;
}

// The one route for a changed layer, scale or owner: a full detach and attach looks all of them up
// again. It does nothing for a collider that is not in this world.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.world_ != this) return;
    DetachCollider(collider);
    AttachCollider(collider);
}

void PhysicsWorld::AttachCollider(Collider& collider) {
    Rigidbody* body = FindBodyFor(collider);
    collider.builtScale_ = collider.transform().lossyScale();
    collider.builtLayer_ = ValidLayerOf(collider.sceneObject());
    collider.shape_ = collider.CreateShape(collider.builtScale_, body && !body->isKinematic_);
    // A collider on the body's own object shares its transform: clearing the flag there would drop
    // a move of the body made since the last step (a part put back in place, then resized).
    if (!body || &collider.transform() != &body->transform()) collider.transform().ClearChanged();
    // A collider without a shape stays registered with no body and no Bullet object. Its built
    // scale and layer are recorded already, so SyncColliders can still compare against them and
    // try again after a change.
    if (!collider.shape_) return;
    collider.shape_->setUserPointer(&collider);
    collider.body_ = body;
    if (collider.isTrigger() || !body) {
        CreateStandaloneObject(collider, body);
        return;
    }
    // AddBody adopts colliders before the body enters Bullet, so a body that was out has to stay
    // out here. One that was in leaves while its shape is rebuilt.
    const bool inBullet = InBullet(*body);
    RemoveFromBullet(*body);
    body->colliders_.push_back(&collider);
    body->RebuildShape();
    if (inBullet) AddToBullet(*body);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    Rigidbody* body = collider.body_.get();
    if (collider.object_) {
        if (InBullet(*collider.object_)) {
            // Removing a static collider may leave bodies hanging in the air, so those around it
            // are woken while its bounds are still known.
            if (!body) WakeBodiesWithin(*collider.object_);
            world_->removeCollisionObject(collider.object_.get());
        } else if (auto it = std::find(waitingStatics_.rbegin(), waitingStatics_.rend(), &collider);
                   it != waitingStatics_.rend()) {
            // Still waiting: it woke its surroundings when made, and nothing has slept since (a
            // step or a body put to sleep lets every waiting collider in first).
            waitingStatics_.erase(std::next(it).base());
        }
        collider.object_.reset();
        if (body) EraseValue(body->triggers_, &collider);
    } else if (body && body->body_) {
        const bool inBullet = InBullet(*body);
        RemoveFromBullet(*body);
        EraseValue(body->colliders_, &collider);
        body->RebuildShape();
        // A body going away with its object stays out: it leaves the world next anyway.
        if (inBullet && !body->destroyed()) AddToBullet(*body);
    }
    // Freed last, once the standalone object is gone or the body's compound has been rebuilt
    // without this shape.
    collider.shape_.reset();
    collider.body_.Reset();
}

void PhysicsWorld::CreateStandaloneObject(Collider& collider, Rigidbody* body) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setUserPointer(&collider);
    object->setUserIndex(static_cast<int>(PhysicsObjectKind::Collider));
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the overlaps of such an object but lets it push nothing.
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // A resting static object is skipped by the bounds refresh; PlaceStandaloneObject updates it when moved.
    object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (body) {
        // PlaceStandaloneObject below works from the collider's pose relative to its body, so that
        // has to be stored first.
        body->StoreColliderPose(collider);
        body->triggers_.push_back(&collider);
    }
    collider.object_ = std::move(object);
    PlaceStandaloneObject(collider);
    if (!body) {
        // Wakes now, as entering would, so a body made meanwhile changes nothing around it.
        waitingStatics_.push_back(&collider);
        WakeBodiesWithin(*collider.object_);
        return;
    }
    EnterWaitingStatics();
    world_->addCollisionObject(collider.object_.get(), FILTER_GROUP, FILTER_MASK);
}

// Adds them in the order they were made, which is the order Bullet then works through them. With
// nothing waiting this does nothing, so callers need not check.
void PhysicsWorld::EnterWaitingStatics() {
    for (Collider* collider : waitingStatics_)
        world_->addCollisionObject(collider->object_.get(), FILTER_GROUP, FILTER_MASK);
    waitingStatics_.clear();
}

bool PhysicsWorld::Waiting(const Collider& collider) const {
    return std::find(waitingStatics_.rbegin(), waitingStatics_.rend(), &collider) != waitingStatics_.rend();
}

void PhysicsWorld::PlaceStandaloneObject(Collider& collider) const {
    Vec3 position;
    Quat rotation;
    if (const Rigidbody* body = collider.attachedRigidbody(); body && body->body_) {
        Vec3 bodyPosition;
        Quat bodyRotation;
        // Taken from the body rather than from its transform, because this also runs between
        // sub-steps, when transforms have not been written back yet.
        body->ObjectPose(bodyPosition, bodyRotation);
        position = bodyPosition + bodyRotation * collider.relativePosition_;
        rotation = bodyRotation * collider.relativeRotation_;
    } else {
        position = collider.transform().position();
        rotation = collider.transform().rotation();
    }
    // The offset is scaled first and rotated second. A centre of (0, 1, 0) at scale 2, turned 90
    // degrees about z, ends up at (-2, 0, 0) from the position.
    const Vec3 centre = position + rotation * (collider.center() * collider.builtScale_);
    // False while CreateStandaloneObject places a new collider, which is neither in Bullet nor on
    // the waiting list at that point. Its object has no earlier place where bodies could be
    // resting.
    const bool placedStatic = !collider.attachedRigidbody() && (InBullet(*collider.object_) || Waiting(collider));
    if (placedStatic) WakeBodiesWithin(*collider.object_);
    collider.object_->setWorldTransform(ToBullet(centre, rotation));
    if (!collider.object_->getBroadphaseHandle()) return;
    world_->updateSingleAabb(collider.object_.get());
    // For a static already in Bullet the first call woke bodies at the old bounds and this one
    // wakes those at the new. It has to follow updateSingleAabb, because the search reads the
    // bounds from the broadphase.
    if (placedStatic) WakeBodiesWithin(*collider.object_);
}

void PhysicsWorld::BodyPutToSleep() {
    // Statics enter before anything sleeps. They did their waking when they were made, so one
    // entering later would not rouse a body that had gone to sleep in between.
    EnterWaitingStatics();
    wakeMatters_ = true;
}

bool PhysicsWorld::AnyBodyAWakeWouldChange() const {
    for (const Rigidbody* body : bodies_) {
        const btRigidBody* b = body->body_.get();
        if (!b || b->isStaticOrKinematicObject()) continue;
        // activate() sets the active state and zeroes the sleep countdown, so it changes nothing
        // for a body that already has both. A body that is active with a countdown of 0.3 does
        // count.
        if (b->getActivationState() != ACTIVE_TAG || b->getDeactivationTime() != 0.0f) return true;
    }
    return false;
}

void PhysicsWorld::WakeBodiesWithin(const btCollisionObject& object) const {
    // Spares the broadphase search when the last step found every dynamic body fully awake and
    // none has been put to sleep since.
    if (!wakeMatters_) return;
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // activate() also restarts the sleep countdown, so a body left on air falls before it may sleep.
            if (btRigidBody* body = btRigidBody::upcast(other); body && !body->isStaticOrKinematicObject()) body->activate();
            return true;
        }
    } waker;
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        // Compares bounding boxes only, so bodies that are merely close by may be woken too.
        broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
        return;
    }
    // Not in Bullet yet: the bounds it will enter with.
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    broadphase_->aabbTest(low, high, waker);
}

void PhysicsWorld::PlaceAttachedTriggers() {
    // FixedStep calls this before each sub-step and once after the last, so triggers overlap where
    // their body is now.
    for (Rigidbody* body : bodies_)
        for (Collider* trigger : body->triggers_) PlaceStandaloneObject(*trigger);
}

// ---- joints -----------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.world_) return;
    joint.world_ = this;
    // Only registers the joint; the dirty flag has SyncJoints build its constraint at the next
    // step, when the bodies are in place.
    joint.dirty_ = true;
    joints_.Add(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    if (joint.world_ != this) return;
    DropJoint(joint);
    joints_.Remove(joint);
    joint.world_ = nullptr;
}

void PhysicsWorld::DropJoint(Joint& joint) {
    // Has to come before Drop(), as Bullet needs the constraint to unhook it from its bodies. The
    // joint stays registered and dirty, so SyncJoints will try to build it again.
    if (joint.constraint_) world_->removeConstraint(joint.constraint_.get());
    joint.Drop();
    joint.dirty_ = true;
}

void PhysicsWorld::DropJointsOf(Rigidbody& body) {
    for (Joint* j : joints_)
        if (j->Involves(body)) DropJoint(*j);
}

void PhysicsWorld::SyncJoints(float substepDuration) {
    for (Joint* j : joints_) {
        // A joint whose bodies went away (or whose frames changed) is built again from the current poses.
        const bool stale = j->constraint_ && (!j->builtOwn_ || (j->builtConnected_.get() != j->connectedBody_.get()));
        if (j->constraint_ && (j->dirty_ || stale)) DropJoint(*j);
        // When Build fails the joint has no constraint and is tried again on the next step.
        // Bullet's flag means "disable collisions between the two bodies", hence the negation.
        if (!j->constraint_ && j->Build(substepDuration)) world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
        if (j->constraint_) j->BeforeStep(*j->constraint_);
    }
}

void PhysicsWorld::HandleBrokenJoints() {
    broken_.clear();
    // Bullet disables a constraint once its breaking threshold is exceeded. The joints are
    // gathered first because RemoveJoint changes joints_, and held as Refs because a break
    // callback may destroy others in the list.
    for (Joint* j : joints_)
        if (j->constraint_ && !j->constraint_->isEnabled()) broken_.emplace_back(j);
    for (const Ref<Joint>& ref : broken_)
        if (Joint* j = ref.get()) {
            // Out of the world at once: a broken joint is only freed at the end of the frame, and a
            // later fixed step of the same frame must not build it again.
            RemoveJoint(*j);
            // A break callback may have destroyed another broken joint; that one says nothing.
            if (!j->destroyed()) j->Break();
        }
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::SyncBodies() {
    for (Rigidbody* body : bodies_)
        if (body->transform().hasChanged()) body->TeleportToTransform();
}

void PhysicsWorld::SyncColliders() {
    massRefresh_.clear();
    for (Collider* c : std::vector<Collider*>(colliders_.items())) {
        const bool layerChanged = ValidLayerOf(c->sceneObject()) != c->builtLayer_;
        if (!layerChanged && !c->transform().hasChanged()) continue;
        Rigidbody* body = c->body_.get();
        // A new layer, owner or scale needs a full rebuild. A moved static collider is only placed
        // again, and one that moved relative to its body only updates its stored pose.
        if (layerChanged || FindBodyFor(*c) != body || ScaleChanged(*c, c->builtScale_)) {
            ColliderChanged(*c);
        } else if (c->object_ && !body) {
            PlaceStandaloneObject(*c);
        } else if (body && body->ColliderPoseChanged(*c)) {
            body->StoreColliderPose(*c);
            // A solid collider that moved alters the body's mass distribution, while a trigger
            // does not. Each body is listed once, so moving three of its colliders refreshes it a
            // single time.
            if (!c->object_ && std::find(massRefresh_.begin(), massRefresh_.end(), body) == massRefresh_.end())
                massRefresh_.push_back(body);
        }
    }
    for (Rigidbody* body : massRefresh_) body->RefreshMassProperties();
}

void PhysicsWorld::Sync() {
    SyncBodies();
    SyncColliders();
    // Cleared only after both passes: a collider on the body's own object shares its transform, so
    // clearing in SyncBodies would hide the move from SyncColliders.
    for (Rigidbody* body : bodies_) body->transform().ClearChanged();
    for (Collider* c : colliders_) c->transform().ClearChanged();
}

void PhysicsWorld::SyncTransforms() {
    EnterWaitingStatics();
    Sync();
    // A ray tests bounds before shapes; bodies teleported since the step still have the old ones.
    world_->updateAabbs();
}

void PhysicsWorld::FixedStep(float dt) {
    // Written this way round so that a NaN is turned away along with zero and negative values.
    if (!(dt > 0.0f)) return;
    const int substeps = SubstepCount(dt);
    const float h = dt / static_cast<float>(substeps);
    EnterWaitingStatics();
    // Transforms come in before the joints, because SyncJoints builds constraints from the current
    // poses.
    Sync();
    SyncJoints(h);
    contacts_->BeginStep();
    for (int k = 0; k < substeps; ++k) {
        for (Rigidbody* body : bodies_) body->BeginSubstep(k, substeps);
        PlaceAttachedTriggers();
        // One internal step per call: Bullet clears forces after each call, the bodies re-apply theirs.
        world_->stepSimulation(h, 1, h);
        for (Rigidbody* body : bodies_) body->EndSubstep();
        contacts_->RecordSubstep(*dispatcher_, *world_, k);
    }
    // Judged after the last sub-step, so edits made before the next step know whether waking
    // bodies is worth a search.
    wakeMatters_ = AnyBodyAWakeWouldChange();
    PlaceAttachedTriggers();
    // Comes before joints break and contacts are dispatched, so code run from there reads the new
    // poses.
    WriteBack();
    HandleBrokenJoints();
    contacts_->Dispatch();
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    int deepest = 0;
    for (Rigidbody* body : bodies_) {
        // A kinematic body counts as moved only if a move was requested, any other body as long as
        // it is awake. Bodies that did not move keep their transforms untouched.
        const bool moved = body->isKinematic_ ? (body->movePosition_ || body->moveRotation_) : !body->IsSleeping();
        body->EndStep();
        if (!moved) continue;
        writeOrder_.push_back(body);
        deepest = std::max(deepest, Depth(body->transform()));
    }
    // Parents first, so a child body's pose is expressed against its parent's new pose.
    for (int depth = 0; depth <= deepest; ++depth)
        for (Rigidbody* body : writeOrder_)
            if (Depth(body->transform()) == depth) body->WriteBackToTransform();
    for (Rigidbody* body : writeOrder_) {
        // Writing the poses set the changed flags; left standing, they would make the next Sync
        // take the simulation's own movement for a teleport.
        body->transform().ClearChanged();
        for (Collider* c : body->colliders_) c->transform().ClearChanged();
        for (Collider* c : body->triggers_) c->transform().ClearChanged();
    }
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
    // Each Remove call returns at once for a component that is not in this world, so one that was
    // never added needs no check here.
    if (auto* joint = dynamic_cast<Joint*>(&component)) RemoveJoint(*joint);
    if (auto* collider = dynamic_cast<Collider*>(&component)) RemoveCollider(*collider);
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) RemoveBody(*body);
}

}  // namespace Vantoro::Engine
