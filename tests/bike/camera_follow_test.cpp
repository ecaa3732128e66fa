// The follow camera: the aim point at rest and at speed, the crash framing and back, and a shake
// that runs in real time through a pause.
#include <gtest/gtest.h>

#include "bike/camera_follow.h"
#include "bike_fixture.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace Vantoro::Gameplay::Bike::Testing {
namespace {

using Engine::Vec3;

class CameraFollowTest : public BikeOnFlat {
protected:
    // The follow target is set in two steps: SetTarget takes the whole bike, then ChangeTarget
    // narrows it to the bike's camera target and passes the frame's body along. A frame runs
    // before the first of them, after both components have been added.
    CameraFollowTest() {
        Engine::SceneObject& object = rig.engine().CreateObject("Camera");
        camera = object.AddComponent<Engine::Camera>();
        follow = object.AddComponent<CameraFollow>();
        follow->targetOffset = Vec3(0.0f, 0.5f, 0.0f);
        rig.Frames(1);
        follow->SetTarget(*bike);
        Engine::SceneObject& camTarget = bike->transform().Find(CameraFollow::CAM_TARGET)->sceneObject();
        follow->ChangeTarget(camTarget, &rig.frame());
    }
    // World offset from the followed object to the aim point. Both pointers must be set, which the
    // constructor sees to.
    Vec3 Aim() const { return follow->viewTarget->transform().position() - follow->target->transform().position(); }
    // Both pointers refer to components of an object in the rig's engine; the fixture does not own
    // them.
    Engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, AtRestTheAimIsTheTargetPlusItsOffset) {
    // Two seconds let the smoothing settle before the aim is compared with the plain offset.
    rig.Seconds(2.0f);
    EXPECT_NEAR(glm::distance(Aim(), follow->targetOffset), 0.0f, 0.02f);
    const Vec3 toCamera = camera->transform().position() - follow->target->transform().position();
    EXPECT_GT(toCamera.x, 0.0f) << "on the +x side of the play plane";
    EXPECT_LT(toCamera.z, 0.0f) << "a little behind, turned toward the track ahead";
}

TEST_F(CameraFollowTest, FollowingTheSameBikeAgainKeepsOneAimPoint) {
    Engine::SceneObject* first = follow->viewTarget.get();
    for (int retry = 0; retry < 3; ++retry) follow->SetTarget(*bike);
    rig.Frames(1);
    // The aim point is a child of the bike, so a repeated SetTarget that made another would show
    // up in this count. The pointer check after it also catches one that was destroyed and made
    // again.
    int aimPoints = 0;
    for (const auto* child : bike->transform().children())
        if (child->sceneObject().name() == CameraFollow::VIEW_TARGET_NAME) ++aimPoints;
    EXPECT_EQ(aimPoints, 1);
    EXPECT_EQ(follow->viewTarget.get(), first);
}

TEST_F(CameraFollowTest, AtFullSpeedTheAimLeadsOneUnitAlongTheTrack) {
    BikeMotor& motor = rig.motor();
    // A low limit is reached early and keeps the bike on the track: 12 s at 8 m/s is at most about
    // 96 of the 300 units ahead.
    motor.maxSpeed = 8.0f;
    rig.Drive(1, 0, 0, 0);
    // Long enough at the limit for the look-ahead (2 s smoothing) to settle.
    rig.Seconds(12.0f);
    const float speed = rig.frame().velocity().z;
    // Without this, a bike that never got near its limit would still pass the ratio check below
    // with a small lead.
    ASSERT_GT(speed, 0.95f * motor.maxSpeed);
    // The aim leads the target by the look-ahead (read at the camera's own step, so the bike's
    // motion since then does not count).
    EXPECT_NEAR(follow->dampPosition.z, speed / motor.maxSpeed, 0.03f);
    EXPECT_NEAR(follow->dampPosition.y, 0.0f, 0.05f);
    EXPECT_NEAR(follow->dampPosition.x, 0.0f, 1e-3f);
}

TEST_F(CameraFollowTest, CrashFramesThePelvisAtFortyDegreesAndTheResetGoesBackToSixty) {
    Engine::SceneObject& pelvis = bike->transform().Find("Frame/Character/Armature/Pelvis")->sceneObject();
    follow->ChangeTarget(pelvis, &rig.body("Frame/Character"));
    EXPECT_TRUE(follow->targetChanged);
    // The crash framing eases in, hence the long wait and the loose tolerance. The way back is
    // checked exactly and with no frame in between, so ChangeTarget itself must restore the field
    // of view.
    rig.Seconds(10.0f);
    EXPECT_NEAR(camera->fieldOfView, CameraFollow::RAGDOLL_FIELD_OF_VIEW, 0.5f);
    follow->ChangeTarget(bike->transform().Find(CameraFollow::CAM_TARGET)->sceneObject(), &rig.frame());
    EXPECT_FALSE(follow->targetChanged);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraFollow::DEFAULT_FIELD_OF_VIEW);
}

TEST_F(CameraFollowTest, AnExplosionShakesInRealTimeWhilePaused) {
    rig.Seconds(1.0f);
    rig.engine().time().SetTimeScale(0.0f);
    // Taken with the clock already stopped, so any later movement of the camera comes from the
    // shake.
    const Vec3 still = camera->transform().position();
    follow->ExplosionShake(0.5f);
    rig.Frames(2);
    EXPECT_GT(glm::distance(camera->transform().position(), still), 1e-4f) << "shaking with the clock stopped";
    rig.Frames(9);
    // The comparison is exact: the shake must hand back the very position it started from, with no
    // drift left over.
    EXPECT_EQ(camera->transform().position(), still) << "back at rest after 0.3 real seconds";
    rig.engine().time().SetTimeScale(1.0f);
}

TEST_F(CameraFollowTest, ZoomAreaFramingStaysUntilTheZoomIsReset) {
    follow->SetZoom(0.5f, 70.0f, 6.0f);
    rig.Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(follow->cameraDistance, 6.0f);
    // No frame runs before the checks, so the reset has to take effect within the call.
    follow->ResetZoom();
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraFollow::DEFAULT_FIELD_OF_VIEW);
    EXPECT_FLOAT_EQ(follow->cameraDistance, follow->startCameraDistance);
}

}  // namespace
}  // namespace Vantoro::Gameplay::Bike::Testing
