/*
 * Places the object at its target's position plus an offset that does not turn with the target;
 * without a target the object stays put.
 */
#include "bike/position_fix.h"

#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void PositionFix::DeclareFields(Engine::FieldList<PositionFix>& f) {
    f.Field("target", &PositionFix::target, "What this object stays on");
    f.Field("posOffset", &PositionFix::posOffset, "World offset from the target");
}

void PositionFix::LateUpdate() {
    if (target) transform().SetPosition(target->transform().position() + posOffset);
}

}  // namespace Vantoro::Gameplay::Bike
