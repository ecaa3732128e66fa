/*
 * Ties each physics component type to the name it is registered under, with one call on the given
 * registry per type.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // The string, not the C++ class name, is the template name, so a class can be renamed without
    // touching templates as long as its string stays.
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace Vantoro::Engine
