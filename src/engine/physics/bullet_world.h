#pragma once
// Bullet's discrete world with three changes: contacts are filtered by layer and given their current
// materials right before every solve, so material edits apply to touching contacts too; a moving
// body leaves the world in constant time (Bullet searches its list of them), each body keeping its
// place in that list in its second user index; and sleeping bodies are not predicted each sub-step
// (Bullet stopped them when they fell asleep, so their prediction is where they are).
//
// It also tells which manifolds an internal step left as they were: Bullet's narrow phase only
// updates a manifold with a side awake when the step begins, and its solver only the manifolds
// with a side awake after island building. Each internal step marks the bodies awake at its start
// with its serial in their third user index.
#include <btBulletDynamicsCommon.h>

namespace Vantoro::Engine {

class PhysicsWorld;

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    // Whether the internal step under way, or the last one made, left the manifold untouched: both
    // sides were asleep when it began and are still asleep.
    bool Untouched(const btPersistentManifold& manifold) const {
        return SleptThrough(*manifold.getBody0()) && SleptThrough(*manifold.getBody1());
    }

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    void NoteListPlace(btRigidBody* body);
    bool SleptThrough(const btCollisionObject& object) const {
        return object.getActivationState() == ISLAND_SLEEPING && object.getUserIndex3() != substepSerial_;
    }

    PhysicsWorld& owner_;
    // Never -1, the mark of objects no step has seen awake (static colliders).
    int substepSerial_ = 0;
};

}  // namespace Vantoro::Engine
