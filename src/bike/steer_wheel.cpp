#include "bike/steer_wheel.h"

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void SteerWheel::ApplyFields(const Engine::TemplateFields& fields) {
    if (fields.Has("frontFork")) frontFork = fields.Object("frontFork");
}

void SteerWheel::FixedUpdate() {
    if (frontFork) transform().SetRotation(frontFork->transform().rotation());
}

}  // namespace Vantoro::Gameplay::Bike
