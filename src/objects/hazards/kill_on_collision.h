#pragma once
// A deadly surface (lava, a saw's teeth): a touch by the player from its deadly side throws the
// rider off. It acts whatever the play state, since a frozen world makes no contacts.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "objects/hazards/kill_direction.h"

namespace Vantoro::Objects {

class KillOnCollision : public Engine::Component {
public:
    std::string_view TypeName() const override { return "KillOnCollision"; }
    static void DeclareFields(Engine::FieldList<KillOnCollision>& f);
    void OnCollisionEnter(const Engine::Collision& collision) override;

    int layerMask = 0;
    KillDirection direction = KillDirection::All;
};

// The template names of the five sides, shared by every killer's fields.
std::vector<std::pair<std::string, KillDirection>> KillDirectionNames();

}  // namespace Vantoro::Objects
