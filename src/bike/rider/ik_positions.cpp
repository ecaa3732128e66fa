#include "bike/rider/ik_positions.h"

#include "engine/assets/template_fields.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

namespace {

std::vector<Engine::Ref<Engine::SceneObject>> Refs(const std::vector<Engine::SceneObject*>& objects) {
    return {objects.begin(), objects.end()};
}

void Place(Engine::SceneObject* target, const std::vector<Engine::Ref<Engine::SceneObject>>& positions, int bikeIndex) {
    if (!target) return;
    if (bikeIndex < 0 || static_cast<std::size_t>(bikeIndex) >= positions.size() || !positions[static_cast<std::size_t>(bikeIndex)]) {
        Engine::Log::Error("IKPositions::SetPos", "no position of '{}' for bike {}", target->name(), bikeIndex);
        return;
    }
    target->transform().SetParent(&positions[static_cast<std::size_t>(bikeIndex)]->transform());
    target->transform().SetLocalPosition(Engine::VEC3_ZERO);
}

}  // namespace

void IKPositions::ApplyFields(const Engine::TemplateFields& fields) {
    Hand_L = fields.Object("Hand_L");
    Hand_R = fields.Object("Hand_R");
    Foot_L = fields.Object("Foot_L");
    Foot_R = fields.Object("Foot_R");
    Hand_L_Positions = Refs(fields.Objects("Hand_L_Positions"));
    Hand_R_Positions = Refs(fields.Objects("Hand_R_Positions"));
    Foot_L_Positions = Refs(fields.Objects("Foot_L_Positions"));
    Foot_R_Positions = Refs(fields.Objects("Foot_R_Positions"));
}

void IKPositions::SetPos(int bikeIndex) {
    Place(Hand_L.get(), Hand_L_Positions, bikeIndex);
    Place(Hand_R.get(), Hand_R_Positions, bikeIndex);
    Place(Foot_L.get(), Foot_L_Positions, bikeIndex);
    Place(Foot_R.get(), Foot_R_Positions, bikeIndex);
}

}  // namespace Vantoro::Gameplay::Rider
