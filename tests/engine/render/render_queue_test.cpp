/*
 * Builds small scenes of coloured boxes in front of one camera and checks what a null renderer
 * queues, culls, counts and reports. The fixture adds the renderer to the engine first and the
 * camera in SetUp; a test then adds boxes and either asks for the camera's queue directly or ticks
 * the engine and reads the stats. Each box starts with a material of its own, so a queue item can
 * be traced to its box by material address. Stats describe the last frame run, so a changed mask
 * or position needs a tick before it shows there.
 */
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

class VisibilityProbe : public Component {
public:
    int becameVisible = 0;
    int becameInvisible = 0;
    void OnBecameVisible() override { ++becameVisible; }
    void OnBecameInvisible() override { ++becameInvisible; }
};

class RenderQueueTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{true, 1}};
    // Initialised from engine, so it must stay declared after it: members are built in declaration
    // order.
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));
    Camera* camera = nullptr;

    // The camera stands at x = 10 and looks along negative x, so a box's depth in view is 10 minus
    // its x, and z moves it sideways.
    void SetUp() override {
        auto& object = engine.CreateObject("Camera");
        object.transform().SetPosition({10.0f, 0.0f, 0.0f});
        object.transform().SetRotation(LookRotation({-1.0f, 0.0f, 0.0f}));
        camera = object.AddComponent<Camera>();
    }

    MeshRenderer& Box(const char* name, Vec3 position, Vec4 color, int layer = 0) {
        auto& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Box());
        renderer->SetSharedMaterial(Material::Create(color));
        return *renderer;
    }
    void Frame() { engine.Tick(1.0f / 30.0f); }
};

// Depths are 10 for middle, 6 for near and 15 for far. They are created in neither sorted order,
// so a queue that kept creation order would fail.
TEST_F(RenderQueueTest, TransparentItemsDrawFarthestFirstAfterOpaque) {
    // An alpha of 0.5 is what sends these boxes to the transparent list; the solid one has alpha
    // 1.
    const Vec4 glass(1.0f, 1.0f, 1.0f, 0.5f);
    MeshRenderer& middle = Box("middle", {0.0f, 0.0f, 0.0f}, glass);
    MeshRenderer& near = Box("near", {4.0f, 0.0f, 0.5f}, glass);
    MeshRenderer& far = Box("far", {-5.0f, 0.0f, -0.5f}, glass);
    MeshRenderer& solid = Box("solid", {2.0f, 0.0f, 0.0f}, Vec4(1.0f));
    const RenderQueue& queue = renderer.BuildQueue(*camera);
    ASSERT_EQ(queue.opaque().size(), 1u);
    EXPECT_EQ(queue.opaque()[0].material, solid.sharedMaterial().get());
    ASSERT_EQ(queue.transparent().size(), 3u);
    EXPECT_EQ(queue.transparent()[0].material, far.sharedMaterial().get());
    EXPECT_EQ(queue.transparent()[1].material, middle.sharedMaterial().get());
    EXPECT_EQ(queue.transparent()[2].material, near.sharedMaterial().get());
}

// Four boxes exist but two lie outside the view, so even the full mask draws 2. Both of those are
// on layer 0, so the mask for layer 0 giving 1 and not 3 shows that an item must pass the layer
// test and the view test together.
TEST_F(RenderQueueTest, CullingMaskAndViewVolumeDecideWhatIsDrawn) {
    Box("default layer", {0.0f, 0.0f, 0.0f}, Vec4(1.0f), 0);
    Box("editor layer", {0.0f, 0.0f, 1.0f}, Vec4(1.0f), 9);
    Box("behind the camera", {20.0f, 0.0f, 0.0f}, Vec4(1.0f));
    Box("far off to the side", {0.0f, 0.0f, 200.0f}, Vec4(1.0f));
    struct Case {
        std::uint32_t mask;
        std::size_t drawn;
    } cases[] = {{Camera::ALL_LAYERS, 2}, {1u << 0, 1}, {1u << 9, 1}, {1u << 3, 0}};
    for (const auto& c : cases) {
        camera->cullingMask = c.mask;
        Frame();
        EXPECT_EQ(renderer.stats().itemsDrawn, c.drawn) << "mask " << c.mask;
    }
}

TEST_F(RenderQueueTest, VisibilityCallbacksFollowTheCamera) {
    MeshRenderer& box = Box("box", {0.0f, 0.0f, 0.0f}, Vec4(1.0f));
    // The probe sits on the box's own object, because that is where the renderer's visibility
    // callbacks arrive.
    auto* probe = box.sceneObject().AddComponent<VisibilityProbe>();
    Frame();
    EXPECT_EQ(probe->becameVisible, 1);
    Frame();
    EXPECT_EQ(probe->becameVisible, 1) << "staying in view is no news";
    // At z = 500 and a depth of only 10 the box is far outside the view, though still enabled.
    box.transform().SetPosition({0.0f, 0.0f, 500.0f});
    Frame();
    EXPECT_EQ(probe->becameInvisible, 1);
    box.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(probe->becameVisible, 2);
    box.SetEnabled(false);
    // No frame runs between disabling and this check: the callback must come from SetEnabled
    // itself, not from the next culling pass.
    EXPECT_EQ(probe->becameInvisible, 2) << "a disabled renderer is seen by no one";
}

TEST_F(RenderQueueTest, CamerasRenderInDepthOrderAndUiListIsDrainedEachFrame) {
    auto& overlay = engine.CreateObject("Overlay");
    auto* second = overlay.AddComponent<Camera>();
    // A lower depth renders first, so the camera added last still leads the order.
    second->depth = -1.0f;
    const auto order = renderer.CamerasInOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], second);
    renderer.uiDrawList().AddRect({0, 0, 10, 10}, Vec4(1.0f));
    Frame();
    // One rectangle counts once although two cameras render, so the UI list is drawn per frame and
    // not per camera.
    EXPECT_EQ(renderer.stats().uiQuads, 1u);
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_TRUE(renderer.uiDrawList().commands().empty());
}

TEST_F(RenderQueueTest, InstanceMaterialLeavesTheSharedOneAlone) {
    auto shared = Material::Create(Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    MeshRenderer& a = Box("a", VEC3_ZERO, Vec4(1.0f));
    MeshRenderer& b = Box("b", VEC3_ZERO, Vec4(1.0f));
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for material() gives this renderer a private copy, and from then on its
    // sharedMaterial() returns that copy. That is why the value reads 1 through a and stays 0
    // through both b and the original.
    a.material().SetFloat(Material::DISSOLVE, 1.0f);
    EXPECT_EQ(shared->GetFloat(Material::DISSOLVE), 0.0f);
    EXPECT_EQ(b.sharedMaterial()->GetFloat(Material::DISSOLVE), 0.0f);
    EXPECT_EQ(a.sharedMaterial()->GetFloat(Material::DISSOLVE), 1.0f);
    shared->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(b.sharedMaterial()->color().g, 1.0f);
    // The copy was taken while the colour was red, so its green stays 0 when the original turns
    // green. Later edits to the original reach only renderers still using it.
    EXPECT_EQ(a.sharedMaterial()->color().g, 0.0f);
}

TEST_F(RenderQueueTest, ScreenshotWithoutPixelsReportsFailure) {
    // Starts as true so that the test passes only if the callback really runs and reports false.
    // The callback writes to this local, so it has to fire before the test returns; the single
    // frame sees to that.
    bool result = true;
    renderer.RequestScreenshot("/tmp/never-written.png", 0, [&](bool ok) { result = ok; });
    Frame();
    EXPECT_FALSE(result);
    EXPECT_FALSE(renderer.screenshotPending());
}

}  // namespace
}  // namespace Vantoro::Engine
