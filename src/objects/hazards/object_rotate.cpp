/*
 * Turns the part every frame, either by adding a small turn to its current rotation or by placing
 * it afresh between two end poses. Awake sets the start pose and makes the unit vector rotAxis
 * from the chosen axis, which Update relies on. A spin keeps its progress in the transform alone;
 * a swing keeps it in elapsed_, which PingPongPhase maps to a blend factor.
 */
#include "objects/hazards/object_rotate.h"

#include <cmath>

#include "engine/math/rotation.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void ObjectRotate::DeclareFields(Engine::FieldList<ObjectRotate>& f) {
    f.Field("startRotation", &ObjectRotate::startRotation, "Local rotation on creation (degrees)");
    f.Field("rotationSpeed", &ObjectRotate::rotationSpeed, "Degrees per second; for a swing, half-periods per second");
    f.Choice("rotationAxis", &ObjectRotate::rotationAxis, {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}}, "Axis of the turn");
    f.Choice("rotation", &ObjectRotate::rotation, {{"Global", Rotation::Global}, {"Local", Rotation::Local}},
             "Whether a spin turns about the world's axis or the part's own");
    f.Choice("rotationType", &ObjectRotate::rotationType, {{"Normal", RotationType::Normal}, {"PingPong", RotationType::PingPong}},
             "Spin on, or swing to and fro");
    f.Field("pingPongAngle", &ObjectRotate::pingPongAngle, "Full swing in degrees");
    f.Field("smoothPingPong", &ObjectRotate::smoothPingPong, "Ease the swing at its ends");
    f.Field("useTimescale", &ObjectRotate::useTimescale, "Follow the shared slow-motion factor");
}

void ObjectRotate::Awake() {
    transform().SetLocalEulerAngles(startRotation);
    rotAxis = rotationAxis == Axis::X ? Engine::Vec3(1, 0, 0) : rotationAxis == Axis::Y ? Engine::Vec3(0, 1, 0) : Engine::Vec3(0, 0, 1);
}

float ObjectRotate::PingPongPhase(float elapsed) const {
    const float x = std::fmod(std::abs(Speed() * elapsed), 2.0f);
    const float phase = x <= 1.0f ? x : 2.0f - x;
    return smoothPingPong ? phase * phase * (3.0f - 2.0f * phase) : phase;
}

void ObjectRotate::Update() {
    const float dt = engine().time().deltaTime();
    if (rotationType == RotationType::Normal) {
        const Engine::Quat turn = Engine::AngleAxis(Speed() * dt, rotAxis);
        // The order of the product picks the axis: a turn on the left acts in world axes, on the
        // right in the part's own.
        if (rotation == Rotation::Global)
            transform().SetRotation(turn * transform().rotation());
        else
            transform().SetLocalRotation(transform().localRotation() * turn);
        return;
    }
    elapsed_ += dt;
    t = PingPongPhase(elapsed_);
    // The start rotation is the middle of the swing: 70 degrees about Y with an angle of 30 runs
    // from 55 to 85.
    const Engine::Quat from = Engine::QuatFromEuler(startRotation - rotAxis * (pingPongAngle / 2.0f));
    const Engine::Quat to = Engine::QuatFromEuler(startRotation + rotAxis * (pingPongAngle / 2.0f));
    transform().SetRotation(Engine::Slerp(from, to, t));
}

}  // namespace Vantoro::Objects
