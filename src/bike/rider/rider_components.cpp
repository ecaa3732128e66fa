/*
 * Binds the rider's component classes to the names that stand for them in data. It holds no state
 * of its own: the caller passes in the registry, and the entries it gains are the whole result.
 */
#include "bike/rider/rider_components.h"

#include "bike/rider/breakable_bone.h"
#include "bike/rider/breakable_bones.h"
#include "bike/rider/character_physic_controller.h"
#include "bike/rider/configurable_joint_ik.h"
#include "bike/rider/ghost_transparency.h"
#include "bike/rider/ik.h"
#include "bike/rider/ik_positions.h"
#include "bike/rider/network_ragdoll.h"
#include "bike/rider/ragdoll.h"
#include "bike/rider/random_animation.h"
#include "bike/rider/random_start_frame.h"
#include "bike/rider/rider_outfit.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Gameplay::Rider {

void RegisterRiderComponents(Engine::ComponentRegistry& registry) {
    // The names are literals, separate from the C++ identifiers, so renaming a class leaves its
    // registered name as it was. For RandomAnimation, RandomStartFrame and RiderOutfit the literal
    // equals what TypeName() returns, and the two should change together.
    registry.Register<IK>("IK");
    registry.Register<ConfigurableJointIK>("ConfigurableJointIK");
    registry.Register<CharacterPhysicController>("CharacterPhysicController");
    registry.Register<IKPositions>("IKPositions");
    registry.Register<RandomAnimation>("RandomAnimation");
    registry.Register<RandomStartFrame>("RandomStartFrame");
    registry.Register<Ragdoll>("Ragdoll");
    registry.Register<BreakableBones>("BreakableBones");
    registry.Register<BreakableBone>("BreakableBone");
    registry.Register<NetworkRagdoll>("NetworkRagdoll");
    registry.Register<GhostTransparency>("GhostTransparency");
    registry.Register<RiderOutfit>("RiderOutfit");
}

}  // namespace Vantoro::Gameplay::Rider
