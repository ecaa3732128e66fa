#pragma once
// Routes the pointer and the keyboard to the interface. Every pointer (the mouse, each finger) is
// followed on its own, so two drive buttons can be held at once. The top-most interface object
// under a pointer takes it: a press that begins on a button or panel never reaches the level, and
// game code asks IsPointerOverUi() / PointerTakenThisFrame() before it pans or selects.
//
// It also keeps the window size the canvases lay out for, and once a frame refreshes the root
// canvases, dispatches the pointer events and paints the canvases into the frame's draw list.
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"
#include "engine/ui/pointer_event_data.h"

namespace Vantoro::Engine {

class Canvas;
class Component;
class Engine;
class SceneObject;
struct Touch;

class EventSystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Interface; }
    // Movement a pressed pointer may make before it counts as a drag, in pixels.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;
    static constexpr Vec2 DEFAULT_SCREEN_SIZE{1280.0f, 720.0f};

    // The engine's event system, added on first use.
    static EventSystem& Of(Engine& engine);
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // Window size in pixels: the renderer's when there is one, else what was set (tests).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Live root canvases, the one drawn last (on top) first.
    std::vector<Canvas*> CanvasesTopFirst() const;

    // The top-most interface object under a screen point, over all canvases; null when none.
    SceneObject* Raycast(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }
    // The first finger, or the mouse when no finger is down.
    bool IsPointerOverUi() const;
    // A press began this frame on the interface. Answers correctly from any Update.
    bool PointerTakenThisFrame() const;
    // The pointer's current press began on the interface, up to and including the frame it is
    // released in: a press that starts on a button and ends over the level selects nothing there.
    bool IsPressOwnedByUi(int pointerId) const;

    // The widget that takes the keyboard (a text input); null clears it.
    Component* selected() const { return selected_.get(); }
    void SetSelected(Component* component);

    // Once per frame, right after input is read; later calls in the same frame do nothing.
    // LateFrame then paints the canvases into the renderer's interface draw list.
    void Process();
    void Paint(UiDrawList& list) const;

    void AfterInput() override { Process(); }
    void LateFrame(float dt, float unscaledDt) override;

private:
    struct PointerState {
        PointerEventData data;
        bool pressedOnUi = false;
    };

    void RefreshCanvases();
    void ProcessPointers();
    void ProcessPointer(const Touch& touch);
    void Press(PointerState& state, SceneObject* hit);
    void Move(PointerState& state);
    void Release(PointerState& state, SceneObject* hit, bool canceled);
    void UpdateHover(PointerState& state, SceneObject* hit);
    void ProcessScroll();
    void ProcessKeyboard();
    void SelectFrom(SceneObject* hit);

    Engine& engine_;
    Vec2 screenSize_ = DEFAULT_SCREEN_SIZE;
    float dragThreshold_ = DEFAULT_DRAG_THRESHOLD;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    std::set<int> releasedFromUi_;  // pointers whose press the interface owned, released this frame
    Ref<Component> selected_;
    long long lastProcessedFrame_ = -1;
};

}  // namespace Vantoro::Engine
