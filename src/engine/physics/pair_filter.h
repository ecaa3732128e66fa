#pragma once
// Decides which broadphase pairs Bullet looks at, by asking the physics world.
#include <btBulletCollisionCommon.h>

namespace Vantoro::Engine {

class PhysicsWorld;

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorld& world_;
};

}  // namespace Vantoro::Engine
