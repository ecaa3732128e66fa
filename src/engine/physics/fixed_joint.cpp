/*
 * Locks all six axes by giving each one a lower and upper limit of zero.
 */
#include "engine/physics/fixed_joint.h"

#include <btBulletDynamicsCommon.h>

namespace Vantoro::Engine {

void FixedJoint::Configure(btGeneric6DofSpring2Constraint& constraint) const {
    for (int axis = 0; axis < 6; ++axis) constraint.setLimit(axis, 0.0f, 0.0f);
}

}  // namespace Vantoro::Engine
