#pragma once
// A dirt bike settled on a long flat track, ready for inputs.
#include <gtest/gtest.h>

#include "bike/bike_motor.h"
#include "bike/track/riding_rig.h"
#include "bike/wheel.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Gameplay::Bike::Testing {

class BikeOnFlat : public ::testing::Test {
protected:
    explicit BikeOnFlat(const char* bikeName = "Bikes/DirtBike") {
        rig.track().Flat(-20.0f, 300.0f);
        bike = rig.SpawnBike(bikeName);
        if (!bike) throw std::runtime_error("no bike template");
        rig.Seconds(1.0f);
    }
    float ForwardSpeed() const { return rig.frame().velocity().z; }
    RidingRig rig;
    Engine::SceneObject* bike = nullptr;
};

}  // namespace Vantoro::Gameplay::Bike::Testing
