#pragma once
// The shop's preview rider: puts the four limb targets on the bar and pegs of the bike on show.
#include <array>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class IKPositions : public Engine::Component {
public:
    std::string_view TypeName() const override { return "IKPositions"; }
    // of references, one per bike).
    static void DeclareFields(Engine::FieldList<IKPositions>& f);

    Engine::Ref<Engine::SceneObject> Hand_L, Hand_R, Foot_L, Foot_R;
    std::vector<Engine::Ref<Engine::SceneObject>> Hand_L_Positions, Hand_R_Positions, Foot_L_Positions, Foot_R_Positions;

    // Re-parents each target under its position for that bike, at zero local offset; an index
    // without a position is logged and leaves that target where it is.
    void SetPos(int bikeIndex);
};

}  // namespace Vantoro::Gameplay::Rider
