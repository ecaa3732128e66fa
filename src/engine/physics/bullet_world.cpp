#include "engine/physics/bullet_world.h"

#include "engine/physics/physics_world.h"

namespace Vantoro::Engine {

void BulletWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    btDispatcher* dispatcher = getDispatcher();
    const int count = dispatcher->getNumManifolds();
    if (count > 0) owner_.PrepareContacts(dispatcher->getInternalManifoldPointer(), count);
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace Vantoro::Engine
