#pragma once
// One bike's tuning as a plain record: the motor's serialised values and the masses of its six
// bodies. Tools read a bike's feel out of a live bike, change it and write it back; the record
// also travels as JSON (field names as declared).
#include <nlohmann/json_fwd.hpp>

namespace Vantoro::Gameplay::Bike {

class BikeMotor;

struct BikeParams {
    bool bicycle = false;
    float bicycleAcceleration = 0.0f;
    float jiggleAngle = 10.0f;
    float jiggleDistance = 0.2f;
    float maxTorque = 50.0f;
    float minTorque = 8.0f;
    float oppositeTorqueFactor = 1.0f;
    float torqueFactor = 0.2f;
    float torque = 0.0f;
    float force = 30.0f;
    float maxAngularVelocity = 30.0f;
    float maxSpeed = 30.0f;
    float generalSpeedLimit = 50.0f;
    float boostPower = 70.0f;
    float boostTime = 3.0f;
    float maxBoostLevel = 1.0f;
    float boostLevel = 0.0f;
    bool showSkidmarks = false;
    float maxLeanFront = 30.0f;
    float maxLeanBack = 30.0f;
    float maxLeanAir = 30.0f;
    float pelvisHighLean = 70.0f;
    float pelvisMidLean = 50.0f;
    float leanPositionFactor = 0.1f;
    float oppositeLeanKoef = 2.0f;
    float stopLeanKoef = 0.5f;
    float minAngSpped = 1.0f;
    float characterMass = 0.0f;
    float bikeFrameMass = 0.0f;
    float frontWheelMass = 0.0f;
    float rearWheelMass = 0.0f;
    float frontForkMass = 0.0f;
    float rearForkMass = 0.0f;
    float maxLeanAutoStop = 1.0f;
    float maxLeanVelocity = 180.0f;

    // Copies the motor's tuning and the masses of the bodies at "Frame/Character", "Frame",
    // "WheelFront", "WheelBackPhysical", "FrontFork" and "BackFork" below it.
    static BikeParams ReadParams(const BikeMotor& bikeMotor);
    // The reverse; a body that is missing keeps nothing of its mass.
    void WriteParams(BikeMotor& bikeMotor) const;

    nlohmann::json ToJson() const;
    // Fields absent from the JSON keep their defaults; a wrongly typed one is logged and skipped.
    static BikeParams FromJson(const nlohmann::json& json);
};

}  // namespace Vantoro::Gameplay::Bike
