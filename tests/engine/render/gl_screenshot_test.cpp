// Renders the engine test scene through OpenGL on SDL's offscreen driver and reads the pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/assets/asset_store.h"
#include "engine/assets/template_library.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"

namespace Vantoro::Engine {
namespace {

constexpr const char* SCENE = "Scenes/RenderTest";

float Brightness(Vec4 c) { return c.r * 0.299f + c.g * 0.587f + c.b * 0.114f; }

class GlScreenshotTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine;
    Window* window = nullptr;
    Renderer* renderer = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine = std::make_unique<Engine>(EngineConfig{false, 1});
        auto created = Window::Create(*engine, WindowSettings{"render test", 1280, 720, false, false, false, true});
        if (!created) GTEST_SKIP() << "no OpenGL context on SDL's offscreen driver (needs EGL, e.g. Mesa llvmpipe)";
        window = &engine->AddSubsystem(std::move(created));
        auto gl = Renderer::CreateOpenGl(*engine, *window);
        if (!gl) GTEST_SKIP() << "the context is not OpenGL 3.3 core";
        renderer = &engine->AddSubsystem(std::move(gl));
        RegisterRenderComponents(ComponentRegistry::Global());
        RegisterUiComponents(ComponentRegistry::Global());
    }

    void TearDown() override {
        engine.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void LoadScene() {
        const auto scene = AssetStore::LoadJson(SCENE);
        ASSERT_TRUE(scene.has_value());
        for (const auto& node : (*scene)["objects"])
            ASSERT_NE(TemplateLibrary::Global().InstantiateNode(*engine, node, SCENE, nullptr, nullptr), nullptr);
    }

    std::shared_ptr<Texture> Capture(const std::string& path) {
        renderer->RequestScreenshot(path, engine->time().frameCount());
        engine->Tick(1.0f / 30.0f);
        EXPECT_FALSE(renderer->screenshotPending());
        return Texture::FromPngFile(path);
    }

    // A part of the test scene's interface panel by its path under the panel ("" for the panel).
    SceneObject* PanelPart(const std::string& path) {
        SceneObject* root = engine->FindObject("Interface");
        Transform* part = root ? root->transform().Find(path.empty() ? "Panel" : "Panel/" + path) : nullptr;
        return part ? &part->sceneObject() : nullptr;
    }

    // Screen pixels from the bottom-left, as the interface lays them out.
    static Vec4 PixelAtScreen(const Texture& shot, Vec2 p) {
        return shot.PixelAt(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
    }

    Vec4 PixelAtWorld(const Texture& shot, const Camera& camera, Vec3 world) {
        const Vec3 s = camera.WorldToScreenPoint(world);
        return shot.PixelAt(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
    }
};

TEST_F(GlScreenshotTest, TestSceneShowsSkyGradientLitFacesTextAndUiQuads) {
    LoadScene();
    Camera* camera = Camera::Main(*engine);
    ASSERT_NE(camera, nullptr);
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);

    // The interface's part of the frame goes through the draw list: a button and a caption.
    const Vec4 buttonColor(0.16f, 0.62f, 0.96f, 1.0f);
    const UiRect button{40.0f, 40.0f, 260.0f, 72.0f};
    renderer->uiDrawList().AddRect(button, buttonColor);
    TextLayoutSettings text;
    text.size = 40.0f;
    const UiRect caption{40.0f, 600.0f, 600.0f, 80.0f};
    const TextLayout layout = font->Layout("Vantoro Trials \xD0\xB3\xD0\xBE\xD0\xBD\xD0\xBA\xD0\xB0", {caption.width, caption.height}, text);
    renderer->uiDrawList().AddGlyphs(layout.glyphs, layout.atlas, {caption.x, caption.y}, Vec4(1.0f));

    const std::string path = ::testing::TempDir() + "render_test_scene.png";
    const auto shot = Capture(path);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);

    // Sky: deep blue at the top, pale towards the horizon.
    const Vec4 top = shot->PixelAt(1200, 2), lower = shot->PixelAt(1200, 250);
    EXPECT_LT(top.r, lower.r - 0.1f);
    EXPECT_GT(top.b, top.r + 0.3f);

    // The crate: its top takes the sun, its side facing the camera is in shade, both orange.
    const Vec4 lit = PixelAtWorld(*shot, *camera, {0.0f, 1.2f, 0.0f});
    const Vec4 shaded = PixelAtWorld(*shot, *camera, {0.6f, 0.6f, 0.0f});
    EXPECT_GT(Brightness(lit), Brightness(shaded) + 0.1f);
    EXPECT_GT(lit.r, lit.b + 0.2f);
    EXPECT_GT(shaded.r, shaded.b);

    // The button's colour lands where the draw list put it (bottom-left origin).
    const Vec4 inButton = shot->PixelAt(170, 720 - 1 - 76);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(inButton[i], buttonColor[i], 2.0f / 255.0f);

    // White ink in the caption box, over sky that is never white.
    int white = 0;
    for (int y = 720 - 680; y < 720 - 600; ++y)
        for (int x = 40; x < 640; ++x) white += Brightness(shot->PixelAt(x, y)) > 0.97f;
    EXPECT_GT(white, 400);
}

Rect BoundsOf(SceneObject* object) { return RectTransform::Ensure(*object).ScreenBounds(); }
Vec2 PointIn(const Rect& r, Vec2 fraction) { return r.min + r.size * fraction; }

void ExpectRgbNear(Vec4 actual, Vec4 expected, float tolerance, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", channel " << i;
}

int BrightPixelsIn(const Texture& shot, const Rect& r) {
    int bright = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x)
            bright += Brightness(shot.PixelAt(x, shot.height() - 1 - y)) > 0.9f;
    return bright;
}

TEST_F(GlScreenshotTest, TestScenePanelShowsItsButtonSliderAndText) {
    LoadScene();
    SceneObject* panel = PanelPart("");
    SceneObject* button = PanelPart("Play Button");
    SceneObject* title = PanelPart("Title");
    SceneObject* label = PanelPart("Play Button/Label");
    SceneObject* slider = PanelPart("Volume");
    SceneObject* fill = PanelPart("Volume/Fill");
    SceneObject* handle = PanelPart("Volume/Handle");
    for (SceneObject* part : {panel, button, title, label, slider, fill, handle}) ASSERT_NE(part, nullptr);
    const auto shot = Capture(::testing::TempDir() + "render_test_panel.png");
    panel->SetActive(false);
    const auto bare = Capture(::testing::TempDir() + "render_test_no_panel.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(bare, nullptr);

    // The panel is see-through by its colour's alpha and its corners are cut round.
    const Rect panelBox = BoundsOf(panel);
    const Vec4 panelColor = panel->GetComponent<Image>()->color();
    ASSERT_LT(panelColor.a, 1.0f);
    const Vec2 margin = panelBox.min + Vec2(10.0f, panelBox.size.y * 0.5f);
    const Vec4 behind = PixelAtScreen(*bare, margin);
    ExpectRgbNear(PixelAtScreen(*shot, margin), behind + (panelColor - behind) * panelColor.a, 3.0f / 255.0f, "panel body");
    const Vec2 corner = panelBox.min + Vec2(1.0f);
    ExpectRgbNear(PixelAtScreen(*shot, corner), PixelAtScreen(*bare, corner), 2.0f / 255.0f, "rounded corner");

    // The button's own colour beside its label, and the label's ink on it.
    const Rect buttonBox = BoundsOf(button);
    ExpectRgbNear(PixelAtScreen(*shot, PointIn(buttonBox, {0.08f, 0.5f})), button->GetComponent<Image>()->color(),
                  2.0f / 255.0f, "button");
    EXPECT_GT(BrightPixelsIn(*shot, BoundsOf(label)), 100);
    EXPECT_GT(BrightPixelsIn(*shot, BoundsOf(title)), 300);

    // The slider's fill runs up to its value, where the handle sits; the track shows beyond it.
    const Rect track = BoundsOf(slider);
    const float value = slider->GetComponent<Slider>()->normalizedValue();
    ASSERT_GT(value, 0.2f);
    ASSERT_LT(value, 0.8f);
    const Vec4 fillColor = fill->GetComponent<Image>()->color();
    ExpectRgbNear(PixelAtScreen(*shot, PointIn(track, {value * 0.5f, 0.5f})), fillColor, 2.0f / 255.0f, "slider fill");
    ExpectRgbNear(PixelAtScreen(*shot, PointIn(track, {value, 0.5f})), handle->GetComponent<Image>()->color(),
                  2.0f / 255.0f, "slider handle");
    const Vec4 pastValue = PixelAtScreen(*shot, PointIn(track, {(value + 1.0f) * 0.5f + 0.05f, 0.5f}));
    EXPECT_GT(glm::length(Vec3(pastValue) - Vec3(fillColor)), 0.2f);
}

TEST_F(GlScreenshotTest, ClippedQuadsStayInsideTheirClip) {
    auto* camera = engine->CreateObject("Camera").AddComponent<Camera>();
    camera->clearMode = CameraClearMode::SolidColor;
    camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    renderer->uiDrawList().PushClip({100.0f, 100.0f, 50.0f, 50.0f});
    renderer->uiDrawList().AddRect({0.0f, 0.0f, 400.0f, 400.0f}, red);
    renderer->uiDrawList().PopClip();
    const auto shot = Capture(::testing::TempDir() + "render_clip.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->PixelAt(125, 719 - 125), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(shot->PixelAt(200, 719 - 200), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(shot->PixelAt(90, 719 - 125), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

// The GPU skips the back faces of closed meshes: the faces toward the camera must stay, also on an
// object mirrored by a negative scale (which turns its winding round).
TEST_F(GlScreenshotTest, ClosedMeshesShowTheirFacesTowardTheCameraAlsoWhenMirrored) {
    SceneObject& cameraObject = engine->CreateObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -6.0f});
    auto* camera = cameraObject.AddComponent<Camera>();
    camera->clearMode = CameraClearMode::SolidColor;
    camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // Light along +z: faces toward the camera are fully lit, faces away from it black.
    auto* light = engine->CreateObject("Sun").AddComponent<Light>();
    light->color = {1.0f, 1.0f, 1.0f, 1.0f};
    light->ambientColor = {0.0f, 0.0f, 0.0f, 1.0f};
    const struct {
        const char* name;
        Vec3 position;
        Vec3 scale;
    } cases[] = {{"plain", {-1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, {"mirrored", {1.5f, 0.0f, 0.0f}, {-1.0f, 1.0f, 1.0f}}};
    for (const auto& c : cases) {
        SceneObject& box = engine->CreateObject(c.name);
        box.transform().SetPosition(c.position);
        box.transform().SetLocalScale(c.scale);
        auto* meshRenderer = box.AddComponent<MeshRenderer>();
        meshRenderer->SetMesh(Mesh::Box());
        meshRenderer->SetSharedMaterial(Material::Create({1.0f, 1.0f, 1.0f, 1.0f}));
    }
    const auto shot = Capture(::testing::TempDir() + "render_culling.png");
    ASSERT_NE(shot, nullptr);
    for (const auto& c : cases)
        EXPECT_GT(Brightness(PixelAtWorld(*shot, *camera, c.position - Vec3(0.0f, 0.0f, 0.5f))), 0.9f) << c.name;
}

}  // namespace
}  // namespace Vantoro::Engine
