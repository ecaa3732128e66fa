/*
 * Places its own object between the bike's frame and the rider in LateUpdate, so it uses the
 * positions both have reached in that frame.
 */
#include "bike/bike_camera_target.h"

#include "engine/math/math_functions.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike {

void BikeCameraTarget::DeclareFields(Engine::FieldList<BikeCameraTarget>& f) {
    f.Field("bikeFrame", &BikeCameraTarget::bikeFrame, "The bike's frame");
    f.Field("character", &BikeCameraTarget::character, "The rider's root");
    f.Field("frameToChar", &BikeCameraTarget::frameToChar, "How far from the frame towards the rider the camera aims",
            Engine::FieldRange{0.0f, 1.0f});
}

void BikeCameraTarget::LateUpdate() {
    if (!bikeFrame || !character) return;
    const Engine::Vec3 from = bikeFrame->transform().position();
    const Engine::Vec3 to = character->transform().position();
    // The share is clamped to 0..1: 0 gives the frame, 1 the rider, 0.5 the midpoint.
    transform().SetPosition(from + (to - from) * Engine::Clamp01(frameToChar));
}

}  // namespace Vantoro::Gameplay::Bike
