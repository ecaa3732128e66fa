/*
 * Keeps the camera at a set distance beside its target, with one way of following a riding bike
 * and another for a thrown rider. SetTarget stores the target and the distance and field of view
 * to return to; ChangeTarget then picks the way of following by the target's name. FixedUpdate
 * moves the camera, while zoom routines change the distance and field of view that it works with.
 * A shake runs at the end of each frame around neutralPos, which the follow steps keep up to date.
 * CamReset ends both kinds of routine and snaps the camera into place.
 */
#include "bike/camera_follow.h"

#include <random>

#include "bike/bike_motor.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "engine/math/vector_functions.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike {

using namespace Engine;

CameraFollow::CameraFollow() : events_(this) {}

CameraFollow::~CameraFollow() {
    // A camera created later may have taken over these slots, so each is cleared only if it still
    // points here.
    if (instance_ == this) instance_ = nullptr;
    if (RiderCamera::Current() == this) RiderCamera::SetCurrent(nullptr);
}

void CameraFollow::DeclareFields(FieldList<CameraFollow>& f) {
    f.Field("cameraDistance", &CameraFollow::cameraDistance, "Distance from the target", FieldRange{0.0f, 200.0f});
    f.Field("cameraHeight", &CameraFollow::cameraHeight, "Height above the target");
    f.Field("cameraHeightDamping", &CameraFollow::cameraHeightDamping, "Height follow rate per second", FieldRange{0.0f, 100.0f});
    f.Field("cameraOffsetRotation", &CameraFollow::cameraOffsetRotation, "Yaw of the camera towards the track, degrees");
    f.Field("targetDampingRadius", &CameraFollow::targetDampingRadius, "Look-ahead per axis at full speed");
    f.Field("targetDampingTime", &CameraFollow::targetDampingTime, "Smoothing time of the look-ahead", FieldRange{0.0f, 60.0f});
    f.Field("targetOffset", &CameraFollow::targetOffset, "Fixed offset of the aim point");
    f.Field("cameraSmoothZoom", &CameraFollow::cameraSmoothZoom, "Smoothing time after a crash", FieldRange{0.001f, 60.0f});
    f.Field("cameraFreezed", &CameraFollow::cameraFreezed, "The camera stands still");
    // Records the distance given by the fields, which ZoomBack, ResetZoom and CamReset return to;
    // SetTarget overwrites it later.
    f.OnEnd([](CameraFollow& c) { c.startCameraDistance = c.cameraDistance; });
}

void CameraFollow::Awake() {
    instance_ = this;
    RiderCamera::SetCurrent(this);
    selfCamera = GetComponent<Camera>();
    // The component can sit on an object without a camera and then steers the main one. If there
    // is none either, cameraTransform falls back to this object.
    if (!selfCamera) selfCamera = Camera::Main(engine());
}

void CameraFollow::OnEnable() {
    events_.Listen(Core::Events::REBUILD_LEVEL, [this] { CamReset(); });
    events_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { CamReset(); });
}

void CameraFollow::OnDisable() { events_.StopAll(); }

Transform& CameraFollow::cameraTransform() const { return selfCamera ? selfCamera->transform() : transform(); }

float CameraFollow::fieldOfView() const { return selfCamera ? selfCamera->fieldOfView : DEFAULT_FIELD_OF_VIEW; }

void CameraFollow::SetFieldOfView(float fov) {
    if (selfCamera) selfCamera->fieldOfView = fov;
}

// Points from the camera to the target, so callers subtract it. At a rotation of 0 it is (-1, 0,
// 0), which puts a camera at distance 10 ten units along +X from the target. Turning about the up
// axis keeps it level.
Vec3 CameraFollow::OffsetDirection() const { return AngleAxis(cameraOffsetRotation, VEC3_UP) * Vec3(-1.0f, 0.0f, 0.0f); }

float CameraFollow::MotorMaxSpeed() const {
    // Without a motor (a plain object followed in a tool) the motor's own default speed limit.
    constexpr float MOTOR_DEFAULT_MAX_SPEED = 30.0f;
    return motor_ ? motor_->maxSpeed : MOTOR_DEFAULT_MAX_SPEED;
}

void CameraFollow::SetTarget(SceneObject& newTarget) {
    target = &newTarget;
    // Following the same bike again (every retry does) reuses its aim point rather than adding one.
    Transform* existing = newTarget.transform().Find(VIEW_TARGET_NAME);
    SceneObject& aim = existing ? existing->sceneObject() : engine().CreateChild(VIEW_TARGET_NAME, newTarget.transform());
    aim.transform().SetLocalPosition(VEC3_ZERO);
    viewTarget = &aim;
    // The present distance and field of view become the values to reset to, so call this while no
    // zoom is in effect, or the zoomed values become the baseline.
    startCameraDistance = cameraDistance;
    startFieldOfView = fieldOfView();
    targetRigidbody = newTarget.GetComponent<Rigidbody>();
    // The target may be the bike's root or a point below it, so the search goes down first and
    // then up.
    motor_ = newTarget.GetComponentInChildren<BikeMotor>(true);
    if (!motor_) motor_ = newTarget.GetComponentInParent<BikeMotor>();
}

void CameraFollow::ChangeTarget(Transform* newTarget, Rigidbody* newTargetRigidbody) {
    if (newTarget) ChangeTarget(newTarget->sceneObject(), newTargetRigidbody);
}

// Only the object named CAM_TARGET gets the riding view; any other target is followed as a thrown
// rider. The body is replaced even by null, which lets the look-ahead settle back to zero.
void CameraFollow::ChangeTarget(SceneObject& newTarget, Rigidbody* newTargetRigidbody) {
    target = &newTarget;
    if (newTarget.name() == CAM_TARGET) {
        targetChanged = false;
        SetFieldOfView(DEFAULT_FIELD_OF_VIEW);
        if (auto* motor = newTarget.GetComponentInParent<BikeMotor>()) motor_ = motor;
    } else {
        targetChanged = true;
        // FollowRagdoll eases the field of view itself, and a running zoom would write to it in
        // the same steps.
        StopRoutine(zoomRoutine);
    }
    targetRigidbody = newTargetRigidbody;
}

void CameraFollow::FixedUpdate() {
    if (!target || cameraFreezed) return;
    const float step = engine().time().fixedDeltaTime();
    if (targetChanged)
        FollowRagdoll(step);
    else
        FollowNormal(step);
}

void CameraFollow::FollowNormal(float step) {
    Transform& cam = cameraTransform();
    const Vec3 targetPosition = target->transform().position();
    Vec3 position = targetPosition - OffsetDirection() * cameraDistance;
    const float previousHeight = cam.position().y;
    // Height closes a fraction of its gap each step while the other axes follow at once, which
    // softens bumps. With a damping of 5 and a step of 0.02 the fraction is 0.1; the clamp stops a
    // large product from overshooting.
    position.y = previousHeight + (targetPosition.y + cameraHeight - previousHeight) * Clamp(cameraHeightDamping * step, 0.0f, 1.0f);
    cam.SetPosition(position);
    neutralPos = position;
    const Vec3 velocity = targetRigidbody ? targetRigidbody->velocity() : VEC3_ZERO;
    const float m = MotorMaxSpeed();
    // Half the maximum speed along an axis shifts the aim by half of that axis's radius. A maximum
    // of zero would divide by zero, so it turns the look-ahead off.
    const Vec3 lookAhead = m > 0.0f ? velocity / m * targetDampingRadius : VEC3_ZERO;
    dampPosition = SmoothDamp(dampPosition, lookAhead, dampVelocity, targetDampingTime, engine().time().deltaTime());
    const Vec3 aim = targetPosition + targetOffset + dampPosition;
    if (viewTarget) viewTarget->transform().SetPosition(aim);
    cam.SetRotation(LookRotation(aim - position));
}

void CameraFollow::FollowRagdoll(float step) {
    Transform& cam = cameraTransform();
    const Vec3 t = target->transform().position();
    const Vec3 d = OffsetDirection();
    const Vec3 desired(t.x - d.x * cameraDistance, t.y + cameraHeight - d.y * cameraDistance, t.z - d.z * cameraDistance);
    // The fraction is clamped because a smoothing time shorter than the step would carry the
    // camera past its goal. The field's range starts at 0.001 to keep the divisor above zero.
    const Vec3 position = Lerp(cam.position(), desired, Clamp(step / cameraSmoothZoom, 0.0f, 1.0f));
    cam.SetPosition(position);
    neutralPos = position;
    // Turning and widening run ten times slower than moving: with a smoothing time of 0.5 and a
    // step of 0.02, the position closes 4% of its gap and the rotation 0.4%.
    const float turn = Clamp(step / (cameraSmoothZoom * 10.0f), 0.0f, 1.0f);
    cam.SetRotation(Slerp(cam.rotation(), LookRotation(t - position), turn));
    SetFieldOfView(Lerp(fieldOfView(), RAGDOLL_FIELD_OF_VIEW, turn));
}

// Replaces a running zoom but leaves inZoom alone, so a ZoomBack afterwards acts only if Zoom had
// set the flag.
void CameraFollow::SetZoom(float time, float fov, float camDist) {
    StopRoutine(zoomRoutine);
    zoomRoutine = StartRoutine(ZoomOnTime(time, fov, camDist));
}

void CameraFollow::Zoom() {
    // Repeated calls during a zoom must not restart the two-second ramp.
    if (inZoom) return;
    StopRoutine(zoomRoutine);
    inZoom = true;
    zoomRoutine = StartRoutine(ZoomOnTime(2.0f, 80.0f, 5.0f));
}

void CameraFollow::ZoomBack() {
    if (!inZoom) return;
    // Cleared before the way back has finished, so Zoom can interrupt it; the new ramp starts from
    // wherever the values are then.
    inZoom = false;
    StopRoutine(zoomRoutine);
    zoomRoutine = StartRoutine(ZoomOnTime(0.5f, DEFAULT_FIELD_OF_VIEW, startCameraDistance));
}

void CameraFollow::ResetZoom() {
    inZoom = false;
    StopRoutine(zoomRoutine);
    SetFieldOfView(DEFAULT_FIELD_OF_VIEW);
    cameraDistance = startCameraDistance;
}

// Ramps linearly from the values found at the start. With a time of 2 and 1.5 left, k is 0.25, so
// a distance going from 10 to 5 stands at 8.75. A time of zero or less skips the loop and sets the
// end values directly.
Routine CameraFollow::ZoomOnTime(float time, float fov, float camDist) {
    const float startFov = fieldOfView();
    const float startDistance = cameraDistance;
    float remaining = time;
    while (remaining > 0.0f) {
        // A frozen camera pauses the ramp without using up its time.
        if (!cameraFreezed) {
            const float k = Clamp(1.0f - remaining / time, 0.0f, 1.0f);
            cameraDistance = startDistance + (camDist - startDistance) * k;
            SetFieldOfView(startFov + k * (fov - startFov));
            remaining -= engine().time().fixedDeltaTime();
        }
        co_await NextFixedStep{};
    }
    // The last pass of the loop still has k below 1, so the exact end values are set here.
    SetFieldOfView(fov);
    cameraDistance = camDist;
}

void CameraFollow::ExplosionShake(float distance) {
    if (!enabled()) return;
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(Shake(distance));
}

// Draws points in a cube and keeps the first one inside the sphere, which spreads them evenly
// through it. About half are kept; (0.9, 0.9, 0) has a squared length of 1.62 and is drawn again.
Vec3 CameraFollow::RandomInsideUnitSphere() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (;;) {
        const Vec3 p(unit(engine().random()), unit(engine().random()), unit(engine().random()));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Routine CameraFollow::Shake(float distance) {
    Transform& cam = cameraTransform();
    neutralPos = cam.position();
    float left = SHAKE_TIME;
    while (left > 0.0f) {
        co_await EndOfFrame{};
        // Each offset is added to neutralPos, not to the last shaken position, so the offsets do
        // not add up to a drift, and the shake travels with a moving camera.
        cam.SetPosition(neutralPos + RandomInsideUnitSphere() * distance);
        // Real seconds: a shake during a pause still ends on time.
        left -= engine().time().unscaledDeltaTime();
    }
    // Removes the last random offset, which would otherwise remain on a camera that is not
    // following anything.
    cam.SetPosition(neutralPos);
}

void CameraFollow::CamReset() {
    if (Core::PlaySessionState::Current().gameState != Core::GameState::Game) return;
    // The routines must end before the values are restored below, or their next step would
    // overwrite them.
    StopRoutine(zoomRoutine);
    StopRoutine(shakeRoutine);
    if (!target) return;
    Transform& cam = cameraTransform();
    const Vec3 t = target->transform().position();
    Vec3 position = t - OffsetDirection() * cameraDistance;
    // Takes the full height at once, without the damping, so a bike moved far away does not leave
    // the camera gliding after it.
    position.y = t.y + cameraHeight;
    cam.SetPosition(position);
    neutralPos = position;
    // The look-ahead is kept as it stands, and FollowNormal smooths it on from there.
    const Vec3 aim = t + targetOffset + dampPosition;
    if (viewTarget) viewTarget->transform().SetPosition(aim);
    cam.SetRotation(LookRotation(aim - position));
    SetFieldOfView(startFieldOfView);
    cameraDistance = startCameraDistance;
}

}  // namespace Vantoro::Gameplay::Bike
