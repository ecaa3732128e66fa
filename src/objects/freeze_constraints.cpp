/*
 * Does two separate jobs. In each physics step it corrects a moving body's pose by the axis flags,
 * taking positions from where the object stood at Start. Apart from that, addRotation_ holds the
 * turn shown by rotateChildren: SetYRotation changes it at once, while RotateY starts a routine
 * that moves it evenly over TURN_DURATION. The routine takes its target from lastYAngle_, so that
 * must be set before the routine starts.
 */
#include "objects/freeze_constraints.h"

#include <cmath>

#include "engine/math/rotation.h"
#include "engine/scene/engine.h"

namespace Vantoro::Objects {

namespace {
constexpr float FULL_TURN = 360.0f;
constexpr float QUARTER_TURN = 90.0f;
// Bodies slower than this are left alone, so a resting object is not nudged every step.
constexpr float RESTING_SPEED = 0.01f;

// fmod keeps the sign of its input, so -450 first becomes -90 and then 270.
float Normalised(float degrees) {
    const float wrapped = std::fmod(degrees, FULL_TURN);
    return wrapped < 0.0f ? wrapped + FULL_TURN : wrapped;
}
}  // namespace

void FreezeConstraints::DeclareFields(Engine::FieldList<FreezeConstraints>& f) {
    f.Field("xPosition", &FreezeConstraints::xPosition, "Keeps the depth position it started at");
    f.Field("yPosition", &FreezeConstraints::yPosition, "Keeps the height it started at");
    f.Field("zPosition", &FreezeConstraints::zPosition, "Keeps the track position it started at");
    f.Field("xRotation", &FreezeConstraints::xRotation, "Removes the turn about the depth axis");
    f.Field("yRotation", &FreezeConstraints::yRotation, "Removes the turn about the vertical axis");
    f.Field("zRotation", &FreezeConstraints::zRotation, "Removes the turn about the track axis");
    f.WriteOnly<std::vector<Engine::SceneObject*>>(
        "rotateChildren",
        [](FreezeConstraints& c, std::vector<Engine::SceneObject*> children) {
            c.rotateChildren.assign(children.begin(), children.end());
        },
        "The parts the editor's vertical turn rotates");
}

void FreezeConstraints::Start() {
    startPos_ = transform().position();
    rigid_ = GetComponent<Engine::Rigidbody>();
}

void FreezeConstraints::FixedUpdate() {
    Engine::Rigidbody* body = rigid_.get();
    if (!body || body->isKinematic() || body->IsSleeping()) return;
    if (glm::length(body->velocity()) < RESTING_SPEED && glm::length(body->angularVelocity()) < RESTING_SPEED) return;
    Engine::Vec3 position = body->position();
    if (xPosition) position.x = startPos_.x;
    if (yPosition) position.y = startPos_.y;
    if (zPosition) position.z = startPos_.z;
    Engine::Quat rotation = body->rotation();
    if (xRotation) rotation.x = 0.0f;
    if (yRotation || zRotation) {
        Engine::Vec3 euler = Engine::EulerFromQuat(rotation);
        euler = {Normalised(euler.x), yRotation ? 0.0f : Normalised(euler.y), zRotation ? 0.0f : Normalised(euler.z)};
        rotation = Engine::QuatFromEuler(euler);
    }
    body->SetPosition(position);
    body->SetRotation(rotation);
}

void FreezeConstraints::SetYRotation(float angle) {
    addRotation_.y = angle;
    ApplyToChildren();
}

float FreezeConstraints::RotateY() {
    // A call during a turn finishes that turn at once, so quick presses add up: at 40 degrees on
    // the way to 90, the children jump to 90 and the new turn heads for 180.
    if (turn_ && engine().routines().IsRunning(turn_)) {
        StopRoutine(turn_);
        addRotation_.y = lastYAngle_;
        ApplyToChildren();
    }
    // An interrupted last quarter leaves 360 here; folding it to 0 makes the next target 90
    // instead of 450.
    if (addRotation_.y >= FULL_TURN) addRotation_.y = 0.0f;
    lastYAngle_ = addRotation_.y + QUARTER_TURN;
    turn_ = StartRoutine(Turn());
    // The angle the turn settles at: a full turn reads as 0, as the turn itself leaves it.
    return lastYAngle_ >= FULL_TURN ? 0.0f : lastYAngle_;
}

// Both ends are fixed on entry and progress follows the clock, not the frame count: 0.25 s into a
// turn from 90 to 180 the children stand at 135.
Engine::Routine FreezeConstraints::Turn() {
    const Engine::Vec3 from = addRotation_;
    const Engine::Vec3 target{addRotation_.x, lastYAngle_, addRotation_.z};
    const double start = engine().time().time();
    for (;;) {
        co_await Engine::NextFrame{};
        const float t = static_cast<float>((engine().time().time() - start) / TURN_DURATION);
        if (t >= 1.0f) break;
        addRotation_ = from + (target - from) * t;
        ApplyToChildren();
    }
    // The loop ends without applying its last step, so the exact target is set here. 360 is folded
    // to 0 only now, because a target of 0 would have made the last quarter run backwards from
    // 270.
    addRotation_ = target;
    if (addRotation_.y >= FULL_TURN) addRotation_.y = 0.0f;
    ApplyToChildren();
}

// Replaces each child's local rotation outright, so one it had before the first call is not kept.
void FreezeConstraints::ApplyToChildren() {
    const Engine::Quat rotation = Engine::QuatFromEuler(addRotation_);
    for (auto& child : rotateChildren)
        if (child) child->transform().SetLocalRotation(rotation);
}

}  // namespace Vantoro::Objects
