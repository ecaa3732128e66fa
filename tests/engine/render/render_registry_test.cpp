// The renderer's lists of renderers, cameras and lights follow the components' lifecycle, so
// what a frame draws is exactly what is enabled, active and not being destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

// Boxes go on the z axis within a few units of the origin, well inside the view of a camera at x =
// 10 looking back at them. Culling then never changes a count, and what is drawn depends on the
// registry alone.
class RenderRegistryTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{true, 1}};
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));

    Camera& AddCamera(const char* name) {
        auto& object = engine.CreateObject(name);
        object.transform().SetPosition({10.0f, 0.0f, 0.0f});
        object.transform().SetRotation(LookRotation({-1.0f, 0.0f, 0.0f}));
        return *object.AddComponent<Camera>();
    }
    MeshRenderer& AddBox(const char* name, float z = 0.0f) {
        auto& object = engine.CreateObject(name);
        object.transform().SetPosition({0.0f, 0.0f, z});
        auto* box = object.AddComponent<MeshRenderer>();
        box->SetMesh(Mesh::Box());
        return *box;
    }
    // Searches by address and assumes no order, because a renderer leaving the list may move
    // another into its slot. Only the pointer value is compared, so the component is not read.
    bool Registered(const RenderComponent* r) const {
        const auto& all = renderer.registry().renderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    }
    void Frame() { engine.Tick(1.0f / 30.0f); }
};

// The steps build on one another, each starting from the state the last one left. The neighbour is
// never touched, so the count moves between 2 and 1 and an emptied list would be noticed.
TEST_F(RenderRegistryTest, WhatIsDrawnFollowsEnableActivationAndDestruction) {
    AddCamera("Camera");
    MeshRenderer& box = AddBox("box");
    SceneObject& object = box.sceneObject();
    AddBox("neighbour", 1.0f);
    const struct {
        const char* step;
        std::function<void()> act;
        std::size_t drawn;
    } steps[] = {
        {"both enabled", [] {}, 2},
        {"renderer disabled", [&] { box.SetEnabled(false); }, 1},
        {"renderer enabled again", [&] { box.SetEnabled(true); }, 2},
        {"object made inactive", [&] { object.SetActive(false); }, 1},
        {"object active again", [&] { object.SetActive(true); }, 2},
        // Freed at the end of the frame, but no longer drawn in it.
        {"object destroyed", [&] { engine.Destroy(object); }, 1},
        {"after the destruction", [] {}, 1},
    };
    for (const auto& s : steps) {
        s.act();
        // In the destroy step this one tick both draws without the object and frees it. After that
        // the box and object references dangle, so a step added behind it must not use them.
        Frame();
        EXPECT_EQ(renderer.stats().itemsDrawn, s.drawn) << s.step;
        // The registry must shrink along with the draw count; checking only what is drawn would
        // miss a stale entry that was skipped while drawing.
        EXPECT_EQ(renderer.registry().renderers().size(), s.drawn) << s.step;
    }
}

TEST_F(RenderRegistryTest, RenderersLeavingFromAnySlotLeaveTheOthersInPlace) {
    AddCamera("Camera");
    // If the last entry fills the gap, a b c d becomes d b c when a leaves, then c b when d leaves
    // from slot 0. A registry that did not update the moved entry's slot would remove the wrong
    // renderer at the second step.
    MeshRenderer* boxes[] = {&AddBox("a"), &AddBox("b", 1.0f), &AddBox("c", -1.0f), &AddBox("d", 2.0f)};
    // The first leaves (the last takes its slot), then the one that moved, then one past the end.
    boxes[0]->SetEnabled(false);
    boxes[3]->SetEnabled(false);
    // Disabling what is already disabled must change nothing; a second removal through an old slot
    // could take b or c out.
    boxes[3]->SetEnabled(false);
    EXPECT_FALSE(Registered(boxes[0]));
    EXPECT_FALSE(Registered(boxes[3]));
    EXPECT_TRUE(Registered(boxes[1]));
    EXPECT_TRUE(Registered(boxes[2]));
    boxes[3]->SetEnabled(true);
    // Removal by immediate destruction takes effect with no frame in between. From here boxes[1]
    // dangles and must not be used.
    engine.DestroyImmediate(boxes[1]->sceneObject());
    const auto& left = renderer.registry().renderers();
    // A size of 2 together with two different renderers found means no duplicate entry came from
    // enabling d again.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(Registered(boxes[2]));
    EXPECT_TRUE(Registered(boxes[3]));
    Frame();
    EXPECT_EQ(renderer.stats().itemsDrawn, 2u);
}

// Sun and moon are both enabled but the registry offers one light at a time, so disabling the sun
// has to hand over to the moon without the moon being touched.
TEST_F(RenderRegistryTest, CamerasAndTheLightComeAndGoWithTheirComponents) {
    Camera& first = AddCamera("first");
    Camera& second = AddCamera("second");
    Light& sun = *engine.CreateObject("Sun").AddComponent<Light>();
    Light& moon = *engine.CreateObject("Moon").AddComponent<Light>();
    Frame();
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_EQ(renderer.registry().light(), &sun) << "the first light enabled lights the scene";
    first.SetEnabled(false);
    sun.SetEnabled(false);
    Frame();
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_EQ(renderer.registry().light(), &moon);
    EXPECT_EQ(Camera::Main(engine), &second);
    engine.Destroy(moon.sceneObject());
    engine.Destroy(second.sceneObject());
    // Checked before any tick: Destroy defers the freeing, yet lights and cameras must leave the
    // registry at once, or the rest of the frame could still use them.
    EXPECT_EQ(renderer.registry().light(), nullptr) << "a light being destroyed no longer lights";
    EXPECT_EQ(Camera::Main(engine), nullptr);
    // A frame with no camera and no light must still run through.
    Frame();
    EXPECT_EQ(renderer.stats().cameras, 0);
}

// Uses no fixture, because the fixture adds its renderer before any object exists and this case
// needs the opposite order.
TEST(RenderRegistryAdoptionTest, ARendererAddedLaterTakesInWhatIsAlreadyEnabled) {
    Engine engine{EngineConfig{true, 1}};
    auto& cameraObject = engine.CreateObject("Camera");
    cameraObject.transform().SetPosition({10.0f, 0.0f, 0.0f});
    cameraObject.transform().SetRotation(LookRotation({-1.0f, 0.0f, 0.0f}));
    cameraObject.AddComponent<Camera>();
    engine.CreateObject("Box").AddComponent<MeshRenderer>()->SetMesh(Mesh::Box());
    auto& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>()->SetMesh(Mesh::Box());
    // Made inactive before the renderer arrives, so adoption must pass it over: 1 item is drawn,
    // not 2. Activating it later registers it the usual way, which shows that adoption and the
    // normal lifecycle do not add anything twice.
    hidden.SetActive(false);
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));
    engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_EQ(renderer.stats().itemsDrawn, 1u);
    hidden.SetActive(true);
    engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(renderer.stats().itemsDrawn, 2u);
}

}  // namespace
}  // namespace Vantoro::Engine
