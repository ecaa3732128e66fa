// The editor's drawing of a unit follows its handle: a rail stretches, an arm keeps its length.
#include <gtest/gtest.h>

#include "engine/math/math_functions.h"
#include "engine/math/rotation.h"
#include "objects/movers/handle_geometry.h"
#include "objects_scene.h"

namespace Vantoro::Objects {
namespace {

// Each case starts with the handle 4 above the unit, lets one frame run so that length becomes
// baseDist, then moves the handle as a drag would and calls Rebuild itself. A rail keeps the
// dragged position, while an arm keeps only the direction: dragged to z 8 it comes back to z 4.
TEST(HandleGeometry, ARailStretchesToItsHandleAndAnArmHoldsItsHandleAtItsLength) {
    struct Case {
        const char* name;
        HandleGeometry::Style style;
        Engine::Vec3 dragged;
        Engine::Vec3 handle;
        // Expected y scale of the tube, the handle's distance over the base length of 4: 6 / 4
        // gives 1.5, and the diagonal (0, -4, -4) gives 5.657 / 4 = 1.41421.
        float railScale;
    };
    const Case cases[] = {
        {"rail laid along the track", HandleGeometry::Style::Rail, {0, 0, 6}, {0, 0, 6}, 1.5f},
        {"rail shortened upwards", HandleGeometry::Style::Rail, {0, 2, 0}, {0, 2, 0}, 0.5f},
        {"rail down and back", HandleGeometry::Style::Rail, {0, -4, -4}, {0, -4, -4}, 1.41421f},
        {"arm dragged too far", HandleGeometry::Style::Arm, {0, 0, 8}, {0, 0, 4}, 1.0f},
        {"arm dragged too close", HandleGeometry::Style::Arm, {0, -1, 0}, {0, -4, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ObjectsScene scene;
        Engine::SceneObject& unit = scene.engine.CreateObject("Unit");
        // Off the origin, so a handle position mixed up between local and world space would miss
        // the expected values.
        unit.transform().SetPosition({0, 1, 2});
        for (const char* name : {"LiftTubeTop", "LiftTubeBottom", "LiftTube"})
            scene.engine.CreateChild(name, unit.transform());
        Engine::Transform& top = *unit.transform().Find("LiftTubeTop");
        top.SetLocalPosition({0, 4, 0});
        auto* geometry = unit.AddComponent<HandleGeometry>();
        geometry->style = c.style;
        scene.Frames(1);
        EXPECT_FLOAT_EQ(geometry->baseDist, 4.0f);

        top.SetLocalPosition(c.dragged);
        geometry->Rebuild();
        const Engine::Transform& tube = *unit.transform().Find("LiftTube");
        EXPECT_NEAR(glm::length(top.localPosition() - c.handle), 0.0f, 1e-4f);
        EXPECT_NEAR(tube.localScale().y, c.railScale, 1e-4f);
        // The rail's upright +y now points at the handle.
        const Engine::Vec3 along = tube.rotation() * Engine::Vec3(0, 1, 0);
        // The difference of two unit vectors is near zero only when they point the same way; a
        // tube turned upside down would give 2.
        EXPECT_NEAR(glm::length(along - glm::normalize(c.handle)), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace Vantoro::Objects
