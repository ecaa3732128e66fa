/*
 * Moves the hand and foot targets to the grips and pegs of the chosen bike by re-parenting them.
 * The same index is looked up in four separate lists, so those lists must keep the bikes in the
 * same order. Each limb is handled on its own: one missing position does not stop the others.
 */
#include "bike/rider/ik_positions.h"

#include "bike/rider/rider_fields.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Rider {

namespace {

void Place(Engine::SceneObject* target, const std::vector<Engine::Ref<Engine::SceneObject>>& positions, int bikeIndex) {
    if (!target) return;
    // The negative test comes first because the cast would turn -1 into a huge index; the
    // reference itself is read only once the index is known to be in range.
    if (bikeIndex < 0 || static_cast<std::size_t>(bikeIndex) >= positions.size() || !positions[static_cast<std::size_t>(bikeIndex)]) {
        Engine::Log::Error("IKPositions::SetPos", "no position of '{}' for bike {}", target->name(), bikeIndex);
        return;
    }
    target->transform().SetParent(&positions[static_cast<std::size_t>(bikeIndex)]->transform());
    // Zero is relative to the new parent, so this has to follow the re-parenting. The rotation is
    // not set here.
    target->transform().SetLocalPosition(Engine::VEC3_ZERO);
}

}  // namespace

void IKPositions::DeclareFields(Engine::FieldList<IKPositions>& f) {
    ObjectField(f, "Hand_L", &IKPositions::Hand_L, "Left hand target");
    ObjectField(f, "Hand_R", &IKPositions::Hand_R, "Right hand target");
    ObjectField(f, "Foot_L", &IKPositions::Foot_L, "Left foot target");
    ObjectField(f, "Foot_R", &IKPositions::Foot_R, "Right foot target");
    ObjectListField(f, "Hand_L_Positions", &IKPositions::Hand_L_Positions, "Left grip of each bike");
    ObjectListField(f, "Hand_R_Positions", &IKPositions::Hand_R_Positions, "Right grip of each bike");
    ObjectListField(f, "Foot_L_Positions", &IKPositions::Foot_L_Positions, "Left peg of each bike");
    ObjectListField(f, "Foot_R_Positions", &IKPositions::Foot_R_Positions, "Right peg of each bike");
}

void IKPositions::SetPos(int bikeIndex) {
    Place(Hand_L.get(), Hand_L_Positions, bikeIndex);
    Place(Hand_R.get(), Hand_R_Positions, bikeIndex);
    Place(Foot_L.get(), Foot_L_Positions, bikeIndex);
    Place(Foot_R.get(), Foot_R_Positions, bikeIndex);
}

}  // namespace Vantoro::Gameplay::Rider
