#pragma once
// The boost: a push along the frame while pad time or held boost lasts, with the flame and the
// "Boost" loop. Each pad starts its own run, so pads in quick succession push side by side.
#include "engine/time/routine.h"

namespace Vantoro::Gameplay::Bike {

class BikeMotor;

class BikeBoost {
public:
    // Runs on the motor, one physics step at a time, until neither pad time nor held boost is left.
    static Engine::Routine Run(BikeMotor& motor);
    // One step's push and the time it uses; false when nothing is left to push with.
    static bool Step(BikeMotor& motor, float fixedStep);
    static void Begin(BikeMotor& motor);
    static void End(BikeMotor& motor);
};

}  // namespace Vantoro::Gameplay::Bike
