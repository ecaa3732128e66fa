#pragma once
// Data of one bone that can break: its joint's limits and drives as they were, and whether it
// broke. Carried for the data's sake; nothing in the game acts on it yet.
#include "engine/physics/joint_settings.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"

namespace Vantoro::Gameplay::Rider {

class BreakableBone : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BreakableBone"; }
    // "angularXDrive", "angularYZDrive" ({positionSpring, positionDamper, maximumForce}), "broken".
    static void DeclareFields(Engine::FieldList<BreakableBone>& f);

    float lowAngularXLimit = 0.0f;
    float highAngularXLimit = 0.0f;
    float angularYLimit = 0.0f;
    float angularZLimit = 0.0f;
    Engine::JointDrive angularXDrive;
    Engine::JointDrive angularYZDrive;
    bool broken = false;
};

}  // namespace Vantoro::Gameplay::Rider
