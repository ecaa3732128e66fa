#include "bike/bike_camera_target.h"

#include "engine/assets/template_fields.h"
#include "engine/math/math_functions.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void BikeCameraTarget::ApplyFields(const Engine::TemplateFields& fields) {
    if (fields.Has("bikeFrame")) bikeFrame = fields.Object("bikeFrame");
    if (fields.Has("character")) character = fields.Object("character");
    frameToChar = fields.Float("frameToChar", frameToChar);
}

void BikeCameraTarget::LateUpdate() {
    if (!bikeFrame || !character) return;
    const Engine::Vec3 from = bikeFrame->transform().position();
    const Engine::Vec3 to = character->transform().position();
    transform().SetPosition(from + (to - from) * Engine::Clamp01(frameToChar));
}

}  // namespace Vantoro::Gameplay::Bike
