#pragma once
// The motorised hinge of the three turning units: a hinge about the depth axis from the unit's
// base body to what it turns, driven at a signed speed or locked where it stands.
#include "engine/math/math_types.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class HingeJoint;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Objects {

class HingeDrive {
public:
    // A hinge on `base`'s object, connected to `target`.
    static Engine::HingeJoint& Attach(Engine::Rigidbody& base, Engine::Rigidbody& target);
    // `targetSpeed` in degrees per second, positive turning the carried body +y towards +z about
    // the depth axis; the motor's strength is the carried body's mass times `motorForce`.
    static void SetMotor(Engine::HingeJoint& joint, float motorForce, float targetSpeed);
    static void Start(Engine::HingeJoint& joint, float motorForce, float targetSpeed);
    // Locks the hinge where it stands.
    static void Stop(Engine::HingeJoint& joint);
    // The carried body's rotation relative to the base body, to measure turns from.
    static Engine::Quat Relative(const Engine::HingeJoint& joint);
    // How far the carried body has turned about the depth axis since `rest` (a Relative), degrees in
    // (-180, 180].
    static float Turned(const Engine::HingeJoint& joint, Engine::Quat rest);
};

}  // namespace Vantoro::Objects
