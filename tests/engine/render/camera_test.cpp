/*
 * Checks how a camera maps points between world, viewport and screen, which layers it sees and
 * which camera counts as the main one. The cameras come from one fixture helper that places them
 * at (10, 1, 0), looking along -x at a 1280 by 720 screen, so expected values can be worked out by
 * hand. Each call of that helper adds another camera to the test's engine and leaves the earlier
 * ones in place, which matters wherever a test looks up the main camera.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{true, 1}};

    Camera& GameCamera(bool orthographic) {
        // The game's side view: on the +x side, looking along -x at the track.
        auto& object = engine.CreateObject("Camera");
        object.transform().SetPosition({10.0f, 1.0f, 0.0f});
        object.transform().SetRotation(LookRotation({-1.0f, 0.0f, 0.0f}));
        auto* camera = object.AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->SetScreenSize({1280.0f, 720.0f});
        return *camera;
    }
};

struct ScreenSideCase {
    const char* name;
    Vec3 world;
    float expectX;  // -1 left of centre, 0 centre, +1 right
    float expectY;  // -1 below, 0 level, +1 above
};

TEST_F(CameraTest, GameCameraShowsTrackDirectionToTheRightInBothProjections) {
    const ScreenSideCase cases[] = {
        {"ahead on the track", {0.0f, 1.0f, 3.0f}, 1.0f, 0.0f},
        {"behind on the track", {0.0f, 1.0f, -3.0f}, -1.0f, 0.0f},
        {"above", {0.0f, 4.0f, 0.0f}, 0.0f, 1.0f},
        {"below", {0.0f, -2.0f, 0.0f}, 0.0f, -1.0f},
        {"right and up", {0.0f, 3.0f, 2.0f}, 1.0f, 1.0f},
    };
    for (bool orthographic : {false, true}) {
        Camera& camera = GameCamera(orthographic);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (orthographic ? " (orthographic)" : " (perspective)"));
            const Vec3 v = camera.WorldToViewportPoint(c.world);
            // Reduces an offset from the viewport's centre at 0.5 to -1, 0 or 1. The tolerance
            // keeps rounding noise from turning a centred point into a side.
            auto side = [](float offset) { return std::abs(offset) < 1e-4f ? 0.0f : (offset > 0 ? 1.0f : -1.0f); };
            EXPECT_EQ(side(v.x - 0.5f), c.expectX);
            EXPECT_EQ(side(v.y - 0.5f), c.expectY);
            EXPECT_NEAR(v.z, 10.0f, 1e-4f);  // the track plane is 10 m in front of the camera
        }
    }
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    for (bool orthographic : {false, true}) {
        Camera& camera = GameCamera(orthographic);
        const Vec3 world(0.0f, 2.5f, -1.5f);
        const Vec3 screen = camera.WorldToScreenPoint(world);
        // The screen point has to carry its depth in z, or the x coordinate could not come back.
        const Vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
        // A ray through that pixel passes through the point.
        const Ray ray = camera.ScreenPointToRay(Vec2(screen));
        // Solves for the ray's crossing of the plane at the point's x. The direction's x is not
        // zero because the camera looks along -x. The hit's x matches by construction, so y and z
        // are what gets tested.
        const float t = (world.x - ray.origin.x) / ray.direction.x;
        const Vec3 hit = ray.origin + ray.direction * t;
        EXPECT_NEAR(hit.y, world.y, 1e-3f);
        EXPECT_NEAR(hit.z, world.z, 1e-3f);
    }
}

TEST_F(CameraTest, FieldOfViewAndOrthographicSizeSetTheVisibleHeight) {
    Camera& perspective = GameCamera(false);
    perspective.fieldOfView = 90.0f;  // half-height at distance d is d
    // The camera is at height 1 and 10 away, and tan(45°) is 1, so the view's top edge lies at 1 +
    // 10 = 11.
    EXPECT_NEAR(perspective.WorldToViewportPoint({0.0f, 1.0f + 10.0f, 0.0f}).y, 1.0f, 1e-4f);
    Camera& orthographic = GameCamera(true);
    orthographic.orthographicSize = 4.0f;
    EXPECT_NEAR(orthographic.WorldToViewportPoint({0.0f, 1.0f + 4.0f, 0.0f}).y, 1.0f, 1e-4f);
    // The half-width is the half-height times the aspect ratio: 4 * 1280 / 720 is about 7.11,
    // which puts that z on the right edge.
    EXPECT_NEAR(orthographic.WorldToViewportPoint({0.0f, 1.0f, 4.0f * 1280.0f / 720.0f}).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, LayersInTheCullingMask) {
    Camera& camera = GameCamera(false);
    camera.cullingMask = (1u << 0) | (1u << 8);
    EXPECT_TRUE(camera.SeesLayer(0));
    EXPECT_TRUE(camera.SeesLayer(8));
    EXPECT_FALSE(camera.SeesLayer(5));
    // Shifting a 32-bit one by -1 or by 32 is undefined in C++, so layers outside 0 to 31 need a
    // plain "not seen" as their answer.
    EXPECT_FALSE(camera.SeesLayer(-1));
    EXPECT_FALSE(camera.SeesLayer(32));
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    Camera& low = GameCamera(false);
    low.depth = -5.0f;
    Camera& tagged = GameCamera(false);
    // Before any tag is set, the camera created first, with depth -5, is expected. The tag then
    // has to outrank that choice.
    EXPECT_EQ(Camera::Main(engine), &low);
    tagged.sceneObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(engine), &tagged);
}

}  // namespace
}  // namespace Vantoro::Engine
