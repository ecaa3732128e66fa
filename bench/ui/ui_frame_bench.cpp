// Time of one steady-state frame with 200 interface widgets (images, labels, buttons and a
// scrolling list) over the render benchmark's 500 lit meshes, on the null backend and on OpenGL
// through SDL's offscreen driver (wall time: the GPU's share runs on the driver's threads).
// bench_render times the same meshes under 200 bare quads.
#include "frame_bench_setup.h"

#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace Vantoro::Engine {
namespace {

constexpr int ICONS = 40;
constexpr int LABELS = 30;
constexpr int BUTTONS = 15;     // each an image with a label: two widgets
constexpr int LIST_ROWS = 50;   // each a rounded image with a label: two widgets
// 40 + 30 + 2 * 15 + 2 * 50 = 200; the list's own background image, mask and scroll view are left
// out of the count.
constexpr int WIDGETS = ICONS + LABELS + 2 * BUTTONS + 2 * LIST_ROWS;
static_assert(WIDGETS == 200);

// Anchors and pivot all sit at zero, so a position is the plain offset from the parent's zero
// corner to the rect's own, which the layout sums below rely on.
RectTransform& AddRect(Engine& engine, Transform& parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Ensure(engine.CreateChild(name, parent));
    rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    rect.SetPivot(Vec2(0.0f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The text gets a child object of its own; a button or row passes offset zero and its own size, so
// that the label covers it.
Text& AddLabel(Engine& engine, Transform& parent, const std::string& text, Vec2 position, Vec2 size) {
    Text& label = *AddRect(engine, parent, "Label", position, size).sceneObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(22.0f);
    return label;
}

void AddList(Engine& engine, Transform& canvas) {
    RectTransform& viewport = AddRect(engine, canvas, "List", {860.0f, 80.0f}, {380.0f, 420.0f});
    viewport.sceneObject().AddComponent<Image>()->SetColor({0.07f, 0.1f, 0.17f, 0.8f});
    viewport.sceneObject().AddComponent<RectMask>();
    auto* view = viewport.sceneObject().AddComponent<ScrollView>();
    // The content is 50 * 60 = 3000 high in a viewport 420 high, so its offset is 420 - 3000 =
    // -2580 and the far edges of both meet at 420. As placed, rows 43 to 49 lie inside the
    // viewport (row 43 starts at 2585 - 2580 = 5) and the other 43 lie outside the mask's rect.
    RectTransform& content = AddRect(engine, viewport.transform(), "Content", {0.0f, 420.0f - LIST_ROWS * 60.0f},
                                     {380.0f, LIST_ROWS * 60.0f});
    view->SetContent(&content);
    view->SetAxes(false, true);
    for (int row = 0; row < LIST_ROWS; ++row) {
        RectTransform& rect = AddRect(engine, content.transform(), "Row", {10.0f, row * 60.0f + 5.0f}, {360.0f, 50.0f});
        auto* image = rect.sceneObject().AddComponent<Image>();
        image->SetColor({0.2f, 0.3f, 0.45f, 1.0f});
        image->SetCornerRadius(10.0f);
        AddLabel(engine, rect.transform(), "Level " + std::to_string(row + 1), {0.0f, 0.0f}, {360.0f, 50.0f});
    }
}

// Returns the label that changes every frame, as a race timer does.
Text& BuildInterface(Engine& engine) {
    Transform& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>()->transform();
    // Ten to a row by integer division: icon 23 lands in column 3 of row 2, at x 200 and y 140.
    for (int i = 0; i < ICONS; ++i)
        AddRect(engine, canvas, "Icon", {20.0f + (i % 10) * 60.0f, 20.0f + (i / 10) * 60.0f}, {48.0f, 48.0f})
            .sceneObject().AddComponent<Image>()->SetColor({0.9f, 0.6f, 0.2f, 1.0f});
    Text* timer = nullptr;
    for (int i = 0; i < LABELS; ++i) {
        Text& label = AddLabel(engine, canvas, "Checkpoint " + std::to_string(i),
                               {20.0f + (i % 3) * 260.0f, 260.0f + (i / 3) * 26.0f}, {250.0f, 24.0f});
        // The first label becomes the timer, so LABELS must stay above zero: the return below
        // dereferences this pointer.
        if (!timer) timer = &label;
    }
    for (int i = 0; i < BUTTONS; ++i) {
        // Five to a row; the last column ends at 660 + 150 = 810, short of the list at 860.
        RectTransform& rect = AddRect(engine, canvas, "Button", {20.0f + (i % 5) * 160.0f, 540.0f + (i / 5) * 60.0f},
                                      {150.0f, 50.0f});
        rect.sceneObject().AddComponent<Image>()->SetCornerRadius(12.0f);
        rect.sceneObject().AddComponent<Button>();
        AddLabel(engine, rect.transform(), "Play", {0.0f, 0.0f}, {150.0f, 50.0f});
    }
    AddList(engine, canvas);
    return *timer;
}

// Meshes and widgets are built before the timed loop, which keeps their cost out of the result.
// The renderer must already belong to the engine, since the counters are read from it after the
// last frame.
void RunWidgetFrames(benchmark::State& state, Engine& engine, Renderer& renderer) {
    Bench::BuildMeshScene(engine);
    Text& timer = BuildInterface(engine);
    Bench::WarmUp(engine);
    int frame = 0;
    for (auto _ : state) {
        // Runs from 0:10 to 0:59 and starts again at frame 50, so the text differs from one frame
        // to the next while its length stays the same.
        timer.SetText("0:" + std::to_string(10 + frame++ % 50));
        engine.Tick(1.0f / 30.0f);
    }
    state.counters["items"] = static_cast<double>(renderer.stats().itemsDrawn);
    state.counters["widgets"] = WIDGETS;
    state.counters["uiQuads"] = static_cast<double>(renderer.stats().uiQuads);
}

void BM_WidgetFrameNullBackend(benchmark::State& state) {
    Engine engine{EngineConfig{true, 1}};
    Renderer& renderer = engine.AddSubsystem(Renderer::CreateNull(engine));
    RunWidgetFrames(state, engine, renderer);
}
BENCHMARK(BM_WidgetFrameNullBackend)->Unit(benchmark::kMillisecond);

void BM_WidgetFrameOpenGlOffscreen(benchmark::State& state) {
    Engine engine{EngineConfig{false, 1}};
    if (Renderer* renderer = Bench::AddOffscreenOpenGl(engine, state)) RunWidgetFrames(state, engine, *renderer);
}
BENCHMARK(BM_WidgetFrameOpenGlOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Vantoro::Engine
