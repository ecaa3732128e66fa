#include "engine/physics/bullet_world.h"

#include <limits>

#include "engine/physics/physics_world.h"

namespace Vantoro::Engine {

void BulletWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    NoteListPlace(body);
}

void BulletWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    NoteListPlace(body);
}

void BulletWorld::NoteListPlace(btRigidBody* body) {
    const int last = m_nonStaticRigidBodies.size() - 1;
    body->setUserIndex2(last >= 0 && m_nonStaticRigidBodies[last] == body ? last : -1);
}

void BulletWorld::removeRigidBody(btRigidBody* body) {
    const int place = body->getUserIndex2();
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (place >= 0 && place <= last && m_nonStaticRigidBodies[place] == body) {
        // As Bullet's own removal does, the last body takes the place.
        m_nonStaticRigidBodies.swap(place, last);
        m_nonStaticRigidBodies[place]->setUserIndex2(place);
        m_nonStaticRigidBodies.pop_back();
    } else {
        m_nonStaticRigidBodies.remove(body);
    }
    body->setUserIndex2(-1);
    btCollisionWorld::removeCollisionObject(body);
}

void BulletWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    btDispatcher* dispatcher = getDispatcher();
    const int count = dispatcher->getNumManifolds();
    if (count > 0) owner_.PrepareContacts(dispatcher->getInternalManifoldPointer(), count);
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void BulletWorld::predictUnconstraintMotion(btScalar timeStep) {
    // The first thing Bullet does in an internal step, before its narrow phase.
    substepSerial_ = substepSerial_ == std::numeric_limits<int>::max() ? 0 : substepSerial_ + 1;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Level pieces at rest are most of the bodies; only the integration of awake ones uses this.
        if (body->getActivationState() == ISLAND_SLEEPING) continue;
        body->setUserIndex3(substepSerial_);
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

}  // namespace Vantoro::Engine
