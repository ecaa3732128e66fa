/*
 * Holds a rigidbody to chosen axes and separately turns a set of children in quarter steps. Each
 * FixedUpdate overwrites the pinned position parts with those recorded in Start and the rotation
 * with the result of Constrained. The turning shares addRotation: RotateY picks the next goal and
 * starts Turn, which moves addRotation there over several frames and applies it to the children.
 */
#include "bike/freeze_constraints.h"

#include <cmath>

#include "engine/math/rotation.h"
#include "engine/math/vector_functions.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

namespace {
constexpr float FULL_TURN = 360.0f;
constexpr float QUARTER_TURN = 90.0f;
constexpr float AT_REST = 0.01f;

// Spherical interpolation of a vector: direction turns, length blends; straight lines where the
// direction is undefined.
Vec3 SlerpVector(Vec3 a, Vec3 b, float t) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector of almost no length has no direction to divide out. This is the case for a turn
    // that starts from zero angles.
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vec3 da = a / la;
    const Vec3 db = b / lb;
    const float cosAngle = glm::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // For nearly parallel vectors the sine below approaches zero, so the division is avoided.
    if (angle < 1e-5f) return Lerp(a, b, t);
    const float s = std::sin(angle);
    const Vec3 direction = da * (std::sin((1.0f - t) * angle) / s) + db * (std::sin(t * angle) / s);
    return direction * (la + (lb - la) * t);
}
}  // namespace

void FreezeConstraints::DeclareFields(FieldList<FreezeConstraints>& f) {
    f.Field("xPosition", &FreezeConstraints::xPosition, "Pin the depth position");
    f.Field("yPosition", &FreezeConstraints::yPosition, "Pin the height");
    f.Field("zPosition", &FreezeConstraints::zPosition, "Pin the position along the track");
    f.Field("xRotation", &FreezeConstraints::xRotation, "Pin the pitch");
    f.Field("yRotation", &FreezeConstraints::yRotation, "Pin the turn about the vertical axis");
    f.Field("zRotation", &FreezeConstraints::zRotation, "Pin the roll");
    f.Field("addRotation", &FreezeConstraints::addRotation, "Euler angles of the turned children, degrees");
    f.Field<std::vector<SceneObject*>>(
        "rotateChildren", [](const FreezeConstraints&) { return std::vector<SceneObject*>{}; },
        [](FreezeConstraints& c, std::vector<SceneObject*> children) {
            c.rotateChildren.assign(children.begin(), children.end());
        },
        "The children that the quarter turns rotate");
}

void FreezeConstraints::Start() {
    startPos = transform().position();
    rigid = GetComponent<Rigidbody>();
}

// Pinned turn and roll become 0 rather than their starting values, unlike positions, which return
// to startPos.
Quat FreezeConstraints::Constrained(Quat rotation) const {
    if (xRotation) rotation.x = 0.0f;
    if (yRotation || zRotation) {
        Vec3 euler = EulerFromQuat(rotation);
        if (yRotation) euler.y = 0.0f;
        if (zRotation) euler.z = 0.0f;
        rotation = QuatFromEuler(euler);
    }
    return rotation;
}

void FreezeConstraints::FixedUpdate() {
    Rigidbody* body = rigid.get();
    if (!body || body->IsSleeping()) return;
    // Both speeds must be below the limit to skip the correction; a body that only spins is still
    // held.
    if (glm::length(body->velocity()) < AT_REST && glm::length(body->angularVelocity()) < AT_REST) return;
    Vec3 position = body->position();
    if (xPosition) position.x = startPos.x;
    if (yPosition) position.y = startPos.y;
    if (zPosition) position.z = startPos.z;
    if (xPosition || yPosition || zPosition) body->SetPosition(position);
    if (xRotation || yRotation || zRotation) body->SetRotation(Constrained(body->rotation()));
}

void FreezeConstraints::RotateChildrenLocal() {
    const Quat rotation = QuatFromEuler(addRotation);
    for (const auto& child : rotateChildren)
        if (child) child->transform().SetLocalRotation(rotation);
}

void FreezeConstraints::SetYRotation(float angle) {
    addRotation.y = angle;
    RotateChildrenLocal();
}

float FreezeConstraints::RotateY() {
    if (engine().routines().IsRunning(rotateYRoutine)) {
        StopRoutine(rotateYRoutine);
        // A turn cut short counts as finished before the next goal is set. Interrupted at 130 on
        // the way to 180, it continues from 180 to 270 and stays on quarters.
        addRotation.y = lastYAngle;
        const Quat rotation = QuatFromEuler(addRotation);
        for (const auto& child : rotateChildren)
            if (child) child->transform().SetRotation(rotation);
    }
    // Starting again from 0 keeps goals between 90 and 360 when the angle moves in quarters: after
    // 360 the next goal is 90, not 450.
    if (addRotation.y >= FULL_TURN) addRotation.y = 0.0f;
    // Must be set before the routine starts, because Turn reads its goal from it.
    lastYAngle = addRotation.y + QUARTER_TURN;
    rotateYRoutine = StartRoutine(Turn());
    return lastYAngle;
}

Routine FreezeConstraints::Turn() {
    const Vec3 goal(addRotation.x, lastYAngle, addRotation.z);
    const double start = engine().time().time();
    for (;;) {
        const float elapsed = static_cast<float>(engine().time().time() - start);
        // Leaving here keeps the fraction below 1; the exact goal is set after the loop.
        if (elapsed >= TURN_TIME) break;
        // Blends from the angles already reached, not from those at the start, so each frame
        // covers a growing share of what is left. At half the time, a frame takes half the
        // remaining way.
        addRotation = SlerpVector(addRotation, goal, elapsed / TURN_TIME);
        RotateChildrenLocal();
        co_await NextFrame{};
    }
    // Land exactly on the quarter so four turns come back to 0, not to a hair below 360.
    addRotation = goal;
    // A goal of 360 is stored as 0, while lastYAngle, which RotateY has returned, stays 360.
    if (addRotation.y >= FULL_TURN) addRotation.y = 0.0f;
    RotateChildrenLocal();
}

}  // namespace Vantoro::Gameplay::Bike
