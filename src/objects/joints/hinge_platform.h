#pragma once
// A platform swinging on a hinge to the world.
#include "engine/assets/component_fields.h"
#include "objects/joints/world_anchored_joint.h"

namespace Vantoro::Objects {

class HingePlatform : public WorldAnchoredJoint {
public:
    std::string_view TypeName() const override { return "HingePlatform"; }
    static void DeclareFields(Engine::FieldList<HingePlatform>&) {}
};

}  // namespace Vantoro::Objects
