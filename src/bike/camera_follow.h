#pragma once
// The side-on follow camera. It sits at a fixed distance and angle from its target on the +x side
// of the play plane, damps its height and aims a little ahead of the bike in the direction of
// travel; after a crash it follows the pelvis closer and smoother with a narrower view. Zoom areas
// change the framing for a while; explosions shake it in real time, also while the game is paused.
#include "bike/rider/rider_camera.h"
#include "core/events/event_subscriptions.h"
#include "engine/math/math_types.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Camera;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Bike {

class BikeMotor;

class CameraFollow : public Engine::Component, public Rider::RiderCamera {
public:
    static constexpr const char* CAM_TARGET = "CamTarget";
    // The aim point the camera makes under the object it follows.
    static constexpr const char* VIEW_TARGET_NAME = "viewTarget";
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float RAGDOLL_FIELD_OF_VIEW = 40.0f;
    static constexpr float SHAKE_TIME = 0.3f;

    static CameraFollow* Instance() { return instance_; }
    CameraFollow();
    ~CameraFollow() override;
    std::string_view TypeName() const override { return "CameraFollow"; }
    static void DeclareFields(Engine::FieldList<CameraFollow>& f);

    float cameraDistance = 10.0f;
    float startCameraDistance = 10.0f;
    float startFieldOfView = DEFAULT_FIELD_OF_VIEW;
    float cameraHeight = 5.0f;
    float cameraHeightDamping = 2.0f;
    float cameraOffsetRotation = 25.0f;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Engine::Rigidbody> targetRigidbody;
    Engine::Vec3 targetDampingRadius{0.0f, 3.0f, 1.0f};
    float targetDampingTime = 2.0f;
    Engine::Vec3 targetOffset{0.0f};
    Engine::Vec3 dampVelocity{0.0f};
    Engine::Vec3 dampPosition{0.0f};
    float cameraSmoothZoom = 0.2f;
    bool cameraFreezed = false;
    Engine::Ref<Engine::SceneObject> viewTarget;
    bool targetChanged = false;
    bool inZoom = false;
    Engine::RoutineId zoomRoutine{}, heightRoutine{}, shakeRoutine{};
    Engine::Vec3 neutralPos{0.0f};
    Engine::Ref<Engine::Camera> selfCamera;

    void SetTarget(Engine::SceneObject& newTarget);
    void ChangeTarget(Engine::SceneObject& newTarget, Engine::Rigidbody* newTargetRigidbody);
    // The rider's crash and recovery hand the camera the pelvis and back the camera target.
    bool IsFollowing() const override { return enabled(); }
    void ChangeTarget(Engine::Transform* newTarget, Engine::Rigidbody* newTargetRigidbody) override;
    void Zoom();
    void ZoomBack();
    void ResetZoom();
    void SetZoom(float time, float fov, float camDist);
    void ExplosionShake(float distance);
    void CamReset();

    // The direction from the camera towards the target's side of the play plane, flattened.
    Engine::Vec3 OffsetDirection() const;
    float fieldOfView() const;
    void SetFieldOfView(float fov);
    Engine::Transform& cameraTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void FollowNormal(float step);
    void FollowRagdoll(float step);
    float MotorMaxSpeed() const;
    Engine::Routine ZoomOnTime(float time, float fov, float camDist);
    Engine::Routine Shake(float distance);
    Engine::Vec3 RandomInsideUnitSphere();

    static inline CameraFollow* instance_ = nullptr;
    Core::EventSubscriptions events_;
    Engine::Ref<BikeMotor> motor_;
};

}  // namespace Vantoro::Gameplay::Bike
