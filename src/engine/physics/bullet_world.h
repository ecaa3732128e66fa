#pragma once
// Bullet's discrete world with one hook: contacts are filtered by layer and given their current
// materials right before every solve, so material edits apply to touching contacts too.
#include <btBulletDynamicsCommon.h>

namespace Vantoro::Engine {

class PhysicsWorld;

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    PhysicsWorld& owner_;
};

}  // namespace Vantoro::Engine
