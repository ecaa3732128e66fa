#pragma once
// Bullet's discrete world with three changes: contacts are filtered by layer and given their current
// materials right before every solve, so material edits apply to touching contacts too; a moving
// body leaves the world in constant time (Bullet searches its list of them), each body keeping its
// place in that list in its second user index; and sleeping bodies are not predicted each sub-step
// (Bullet stopped them when they fell asleep, so their prediction is where they are).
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

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    void NoteListPlace(btRigidBody* body);

    PhysicsWorld& owner_;
};

}  // namespace Vantoro::Engine
