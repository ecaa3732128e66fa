/*
 * Caches one bike's parts and wheels, and looks them up again when Follow is given a different
 * bike. The accessors read only that cache, so they return null until Follow has bound a bike.
 */
#include "core/session/ridden_bike.h"

#include "bike/bike_parts.h"
#include "bike/wheel.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Core {
namespace {
Gameplay::Bike::Wheel* WheelNamed(Engine::SceneObject& bike, const char* name) {
    auto* t = bike.transform().Find(name);
    return t ? t->sceneObject().GetComponent<Gameplay::Bike::Wheel>() : nullptr;
}
}  // namespace

bool RiddenBike::Follow(Engine::SceneObject* bike) {
    // An empty parts_ also forces a lookup, so a bike whose parts were not found is tried again on
    // the next call.
    if (bike != bike_.get() || !parts_) {
        bike_ = bike;
        parts_ = bike ? bike->GetComponent<Gameplay::Bike::BikeParts>() : nullptr;
        front_ = bike ? WheelNamed(*bike, "WheelFront") : nullptr;
        rear_ = bike ? WheelNamed(*bike, "WheelBackPhysical") : nullptr;
    }
    auto* p = parts_.get();
    // The wheels are not tested, so either can be null after a true result.
    return p && p->frame && p->rigidBody;
}

Gameplay::Bike::BikeParts* RiddenBike::parts() const { return parts_.get(); }
Gameplay::Bike::Wheel* RiddenBike::frontWheel() const { return front_.get(); }
Gameplay::Bike::Wheel* RiddenBike::rearWheel() const { return rear_.get(); }

Engine::SceneObject* RiddenBike::frame() const {
    auto* p = parts_.get();
    return p ? p->frame.get() : nullptr;
}

}  // namespace Vantoro::Core
