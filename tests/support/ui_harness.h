/*
 * Runs an interface without a real window or mouse. The constructor sets the screen size, makes
 * the canvas and ticks once, so the canvas has been through a frame before a test adds widgets.
 * Each pointer helper pushes one event and ticks one frame through Frame, so a test can check the
 * state after each call.
 */
#pragma once
// A headless interface: an engine with one canvas at a chosen window size, helpers to add
// widgets and to drive the pointer frame by frame. Nothing is drawn unless a test asks.
#include <string>

#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine::Testing {

// Length of one tick in seconds, used for each frame the harness runs.
inline constexpr float FRAME = 1.0f / 30.0f;

class UiHarness {
public:
    explicit UiHarness(Vec2 screen = {1280.0f, 720.0f}) {
        events.SetScreenSize(screen);
        canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
        engine.Tick(FRAME);
    }

    // A child rectangle placed by anchors, pivot, position and size.
    RectTransform& AddRect(const std::string& name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                           Vec2 size, Vec2 pivot = Vec2(0.5f)) {
        SceneObject& object = engine.CreateChild(name, parent);
        RectTransform& rect = RectTransform::Ensure(object);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // Zero anchors and a zero pivot make position the offset of the rectangle's lower-left corner
    // from that of the canvas.
    RectTransform& AddRect(const std::string& name, Vec2 position, Vec2 size) {
        return AddRect(name, canvasTransform(), Vec2(0.0f), Vec2(0.0f), position, size, Vec2(0.0f));
    }
    // A flat panel that takes the pointer, its lower-left corner at `position`.
    template <typename W = Image>
    W& AddWidget(const std::string& name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
        // Any widget gets an Image on the same object, added before the widget itself. When W is
        // Image that one is returned, so there is never a second.
        RectTransform& rect = AddRect(name, parent ? *parent : canvasTransform(), Vec2(0.0f), Vec2(0.0f), position, size, Vec2(0.0f));
        if (!rect.GetComponent<Image>()) rect.sceneObject().AddComponent<Image>();
        if constexpr (std::is_same_v<W, Image>)
            return *rect.GetComponent<Image>();
        else
            return *rect.sceneObject().AddComponent<W>();
    }

    Transform& canvasTransform() { return canvas->transform(); }

    void Press(Vec2 p) { Frame({InputEventType::PointerDown, p}); }
    void MoveTo(Vec2 p) { Frame({InputEventType::PointerMove, p}); }
    void Release(Vec2 p) { Frame({InputEventType::PointerUp, p}); }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Takes steps + 2 frames. From (0,0) to (100,0) with 4 steps the moves land on 25, 50, 75 and
    // 100, and the release repeats the end point.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
    void FingerDown(int finger, Vec2 p) { Frame({InputEventType::TouchDown, p, finger}); }
    void FingerUp(int finger, Vec2 p) { Frame({InputEventType::TouchUp, p, finger}); }
    // Down and up go into separate frames, so the key is held for one whole tick before it is let
    // go.
    void Key(Vantoro::Engine::Key key) {
        InputEvent down;
        down.type = InputEventType::KeyDown;
        down.key = key;
        engine.input().Push(down);
        InputEvent up = down;
        up.type = InputEventType::KeyUp;
        engine.Tick(FRAME);
        engine.input().Push(up);
        engine.Tick(FRAME);
    }
    // The whole text travels in one event and one frame, without key events.
    void Type(const std::string& text) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = text;
        engine.input().Push(e);
        engine.Tick(FRAME);
    }

    // Declared before events, which is looked up from it during construction.
    Engine engine;
    EventSystem& events = EventSystem::Of(engine);
    Canvas* canvas = nullptr;

private:
    struct PointerEvent {
        InputEventType type;
        Vec2 position;
        // Holds the finger number for touch events; the mouse helpers leave it at 0.
        int button = 0;
    };
    void Frame(PointerEvent e) {
        InputEvent event;
        event.type = e.type;
        event.position = e.position;
        event.button = e.button;
        engine.input().Push(event);
        engine.Tick(FRAME);
    }
};

}  // namespace Vantoro::Engine::Testing
