/*
 * Copies the fork's rotation to this transform in FixedUpdate; position is left alone, and without
 * a fork nothing happens.
 */
#include "bike/steer_wheel.h"

#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void SteerWheel::DeclareFields(Engine::FieldList<SteerWheel>& f) {
    f.Field("frontFork", &SteerWheel::frontFork, "The fork whose rotation the handlebar takes");
}

void SteerWheel::FixedUpdate() {
    if (frontFork) transform().SetRotation(frontFork->transform().rotation());
}

}  // namespace Vantoro::Gameplay::Bike
