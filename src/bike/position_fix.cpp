#include "bike/position_fix.h"

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void PositionFix::ApplyFields(const Engine::TemplateFields& fields) {
    if (fields.Has("target")) target = fields.Object("target");
    posOffset = fields.Vector3("posOffset", posOffset);
}

void PositionFix::LateUpdate() {
    if (target) transform().SetPosition(target->transform().position() + posOffset);
}

}  // namespace Vantoro::Gameplay::Bike
