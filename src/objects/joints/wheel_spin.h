#pragma once
// A wheel turning on an axle fixed to the world (its motor, if any, is the hinge's own).
#include "engine/assets/component_fields.h"
#include "objects/joints/world_anchored_joint.h"

namespace Vantoro::Objects {

class WheelSpin : public WorldAnchoredJoint {
public:
    std::string_view TypeName() const override { return "WheelSpin"; }
    static void DeclareFields(Engine::FieldList<WheelSpin>&) {}
};

}  // namespace Vantoro::Objects
