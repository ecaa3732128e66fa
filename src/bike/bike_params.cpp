/*
 * Moves tuning values between a live motor, a BikeParams record and JSON. Two lists do the work:
 * one pairs each shared value with its name and motor member, the other pairs each mass with its
 * name and the path of its body. The four conversions pass a small lambda through both lists, so
 * reading, writing, saving and loading cover the same fields. A new shared value needs a record
 * member and one line in the first list, and nothing in the conversions themselves.
 */
#include "bike/bike_params.h"

#include <nlohmann/json.hpp>

#include "bike/bike_motor.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Gameplay::Bike {

namespace {

// Every tuning field that the motor and the record share, named once: `fn` gets the record's
// name, the record's value and the motor's member.
template <typename Params, typename Fn>
void ForEachShared(Params& p, Fn&& fn) {
    // The third argument is a pointer to member, not a value, so the same line can read from one
    // motor or write to another. The string is the JSON key; renaming it makes JSON saved under
    // the old key fall back to the record's default.
    fn("bicycle", p.bicycle, &BikeMotor::bicycle);
    fn("bicycleAcceleration", p.bicycleAcceleration, &BikeMotor::bicycleAcceleration);
    fn("jiggleAngle", p.jiggleAngle, &BikeMotor::jiggleAngle);
    fn("jiggleDistance", p.jiggleDistance, &BikeMotor::jiggleDistance);
    fn("maxTorque", p.maxTorque, &BikeMotor::maxTorque);
    fn("minTorque", p.minTorque, &BikeMotor::minTorque);
    fn("oppositeTorqueFactor", p.oppositeTorqueFactor, &BikeMotor::oppositeTorqueFactor);
    fn("torqueFactor", p.torqueFactor, &BikeMotor::torqueFactor);
    fn("torque", p.torque, &BikeMotor::torque);
    fn("force", p.force, &BikeMotor::force);
    fn("maxAngularVelocity", p.maxAngularVelocity, &BikeMotor::maxAngularVelocity);
    fn("maxSpeed", p.maxSpeed, &BikeMotor::maxSpeed);
    fn("generalSpeedLimit", p.generalSpeedLimit, &BikeMotor::generalSpeedLimit);
    fn("boostPower", p.boostPower, &BikeMotor::boostPower);
    fn("boostTime", p.boostTime, &BikeMotor::boostTime);
    fn("maxBoostLevel", p.maxBoostLevel, &BikeMotor::maxBoostLevel);
    // This is the motor's current level, which Retry sets to zero, so WriteParams also replaces
    // whatever boost the bike holds at that moment.
    fn("boostLevel", p.boostLevel, &BikeMotor::boostLevel);
    fn("showSkidmarks", p.showSkidmarks, &BikeMotor::showSkidmarks);
    fn("maxLeanFront", p.maxLeanFront, &BikeMotor::maxLeanFront);
    fn("maxLeanBack", p.maxLeanBack, &BikeMotor::maxLeanBack);
    fn("maxLeanAir", p.maxLeanAir, &BikeMotor::maxLeanAir);
    fn("pelvisHighLean", p.pelvisHighLean, &BikeMotor::pelvisHighLean);
    fn("pelvisMidLean", p.pelvisMidLean, &BikeMotor::pelvisMidLean);
    fn("leanPositionFactor", p.leanPositionFactor, &BikeMotor::leanPositionFactor);
    fn("oppositeLeanKoef", p.oppositeLeanKoef, &BikeMotor::oppositeLeanKoef);
    fn("stopLeanKoef", p.stopLeanKoef, &BikeMotor::stopLeanKoef);
    // The key and the record share this spelling while the motor's member is minAngSpeed; the
    // pointer joins the two, so the spellings need not match.
    fn("minAngSpped", p.minAngSpped, &BikeMotor::minAngSpeed);
    fn("maxLeanAutoStop", p.maxLeanAutoStop, &BikeMotor::maxLeanAutoStop);
    fn("maxLeanVelocity", p.maxLeanVelocity, &BikeMotor::maxLeanVelocity);
}

// Params is deduced as const or non-const BikeParams, so the one list serves callers that fill the
// masses and callers that only read them. Paths are relative to the motor's own object.
template <typename Params, typename Fn>
void ForEachMass(Params& p, Fn&& fn) {
    fn("characterMass", "Frame/Character", p.characterMass);
    fn("bikeFrameMass", "Frame", p.bikeFrameMass);
    fn("frontWheelMass", "WheelFront", p.frontWheelMass);
    fn("rearWheelMass", "WheelBackPhysical", p.rearWheelMass);
    fn("frontForkMass", "FrontFork", p.frontForkMass);
    fn("rearForkMass", "BackFork", p.rearForkMass);
}

// Gives null when the path leads nowhere, and both callers then skip that body.
Engine::Rigidbody* BodyAt(const BikeMotor& motor, const char* path) {
    Engine::Transform* t = motor.transform().Find(path);
    return t ? t->sceneObject().GetComponent<Engine::Rigidbody>() : nullptr;
}

template <typename T>
void ReadJsonField(const nlohmann::json& json, const char* name, T& value) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    // JSON booleans and numbers are kept apart: 30 and 30.5 both fit a float, while true does not.
    // Checking first also keeps get from throwing on a string.
    const bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number();
    if (!fits) {
        Engine::Log::Error("BikeParams::FromJson", "field {} has the wrong type", name);
        return;
    }
    value = it->template get<T>();
}

}  // namespace

BikeParams BikeParams::ReadParams(const BikeMotor& bikeMotor) {
    BikeParams params;
    ForEachShared(params, [&](const char*, auto& mine, auto member) { mine = bikeMotor.*member; });
    ForEachMass(params, [&](const char*, const char* path, float& mass) {
        // A body that is not found leaves the record's mass at its default of 0.
        if (Engine::Rigidbody* body = BodyAt(bikeMotor, path)) mass = body->mass();
    });
    return params;
}

void BikeParams::WriteParams(BikeMotor& bikeMotor) const {
    ForEachShared(*this, [&](const char*, const auto& mine, auto member) { bikeMotor.*member = mine; });
    ForEachMass(*this, [&](const char*, const char* path, float mass) {
        if (Engine::Rigidbody* body = BodyAt(bikeMotor, path)) body->SetMass(mass);
    });
}

nlohmann::json BikeParams::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    ForEachShared(*this, [&](const char* name, const auto& value, auto) { json[name] = value; });
    ForEachMass(*this, [&](const char* name, const char*, float mass) { json[name] = mass; });
    return json;
}

BikeParams BikeParams::FromJson(const nlohmann::json& json) {
    BikeParams params;
    // A caller cannot tell this result from a record of pure defaults; only the log shows the
    // difference.
    if (!json.is_object()) {
        Engine::Log::Error("BikeParams::FromJson", "not an object");
        return params;
    }
    ForEachShared(params, [&](const char* name, auto& value, auto) { ReadJsonField(json, name, value); });
    ForEachMass(params, [&](const char* name, const char*, float& mass) { ReadJsonField(json, name, mass); });
    return params;
}

}  // namespace Vantoro::Gameplay::Bike
