/*
 * Turns touches, scrolling and the keyboard into events for the objects under the registered
 * canvases, then paints those canvases. Process lays the canvases out first, because hit tests
 * need current rectangles, and then handles pointers, scroll and keyboard. Each pointer has a
 * PointerState in pointers_ from its press until it ends or vanishes; Release settles what is
 * still pressed or dragged. Targets are kept as Refs and resolved again before each send, since a
 * handler may destroy objects along the way.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_handler.h"
#include "engine/ui/pointer_handler.h"

namespace Vantoro::Engine {
namespace {

// The object and its ancestors, nearest first.
std::vector<SceneObject*> Lineage(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->sceneObject());
    return chain;
}

bool Contains(const std::vector<SceneObject*>& chain, SceneObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

void SendIfTaken(const Ref<SceneObject>& target, PointerEvent kind, PointerEventData& data) {
    // A target destroyed since it was stored resolves to null and is skipped.
    if (SceneObject* object = target.get()) PointerHandler::Send(*object, kind, data);
}

FocusHandler* LiveFocusHandler(Component* component) {
    // Focus handling is an interface that a component may also implement, hence the cast; a
    // disabled or inactive component counts as having none.
    return component && component->IsActiveAndEnabled() ? dynamic_cast<FocusHandler*>(component) : nullptr;
}

}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
    if (auto* events = engine.GetSubsystem<EventSystem>()) return *events;
    return engine.AddSubsystem(std::make_unique<EventSystem>(engine));
}

void EventSystem::AddCanvas(Canvas& canvas) {
    Ref<Canvas> ref(&canvas);
    // Enabling a canvas again must not list it twice, or it would be painted twice.
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& ref) { return ref.get() == &canvas; });
}

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> live;
    // Newest first, so among equal sorting orders the one made last is on top.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if (Canvas* canvas = it->get(); canvas && canvas->IsActiveAndEnabled()) live.push_back(canvas);
    // The stable sort keeps the newest-first order among equals: canvases added as A (0), B (0), C
    // (5) come out as C, B, A.
    std::stable_sort(live.begin(), live.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
    return live;
}

SceneObject* EventSystem::Raycast(Vec2 screen) const {
    for (Canvas* canvas : CanvasesTopFirst())
        if (SceneObject* hit = canvas->Raycast(screen)) return hit;
    return nullptr;
}

bool EventSystem::IsPointerOverUi() const {
    const Input& input = engine_.input();
    // The first touch wins over the mouse position while any touch is present.
    return IsPointerOverUi(input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition());
}

bool EventSystem::PointerTakenThisFrame() const {
    // Tests the positions directly and not pointers_, so the answer does not depend on whether
    // Process has run this frame.
    for (const Touch& touch : engine_.input().touches())
        if (touch.phase == TouchPhase::Began && IsPointerOverUi(touch.position)) return true;
    return false;
}

bool EventSystem::IsPressOwnedByUi(int pointerId) const {
    for (const Touch& touch : engine_.input().touches()) {
        if (touch.fingerId != pointerId) continue;
        // Process may not have seen this press yet, so there may be no state to consult.
        if (touch.phase == TouchPhase::Began) return IsPointerOverUi(touch.position);
        // Released this frame: the interface has already let it go, but the frame still counts.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            return releasedFromUi_.count(pointerId) > 0;
        // Ownership is settled at the press: a finger that began on the interface and slid off it
        // still belongs to it, and the reverse.
        auto it = pointers_.find(pointerId);
        return it != pointers_.end() && it->second.pressedOnUi;
    }
    return false;
}

void EventSystem::SetSelected(Component* component) {
    // Selecting the same component again sends no events.
    if (selected_.get() == component) return;
    FocusHandler* previous = LiveFocusHandler(selected_.get());
    // Changed before the callbacks run, so a handler that asks for the selection already sees the
    // new one.
    selected_ = component;
    if (previous) previous->OnDeselect();
    if (FocusHandler* next = LiveFocusHandler(component)) next->OnSelect();
}

void EventSystem::LateFrame(float, float) {
    Process();
    // Without a renderer the input is still processed and only the painting is left out.
    if (auto* renderer = engine_.GetSubsystem<Renderer>()) Paint(renderer->uiDrawList());
}

void EventSystem::Process() {
    const long long frame = engine_.time().frameCount();
    // A second call in the same frame does nothing; otherwise a press or a scroll would be sent
    // twice.
    if (frame == lastProcessedFrame_) return;
    lastProcessedFrame_ = frame;
    // Holds the releases of one frame only, for IsPressOwnedByUi.
    releasedFromUi_.clear();
    // Without a renderer the last known size stays in use.
    if (auto* renderer = engine_.GetSubsystem<Renderer>()) screenSize_ = renderer->screenSize();
    RefreshCanvases();
    ProcessPointers();
    ProcessScroll();
    ProcessKeyboard();
}

void EventSystem::Paint(UiDrawList& list) const {
    auto canvases = CanvasesTopFirst();
    // Walks the top-first list backwards, so the top canvas is painted last.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Paint(list);
}

void EventSystem::RefreshCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref; });
    for (Canvas* canvas : CanvasesTopFirst()) canvas->Refresh(screenSize_);
}

void EventSystem::ProcessPointers() {
    const auto& touches = engine_.input().touches();
    // A pointer that vanished without ending (the window lost focus) is canceled, so no button
    // stays held down.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        if (present) {
            ++it;
            continue;
        }
        // Canceled: the pressed object gets its Up and a drag its EndDrag, but there is no Click
        // or Drop.
        Release(it->second, nullptr, true);
        it = pointers_.erase(it);
    }
    for (const Touch& touch : touches) ProcessPointer(touch);
}

void EventSystem::ProcessPointer(const Touch& touch) {
    SceneObject* hit = Raycast(touch.position);
    auto [it, isNew] = pointers_.try_emplace(touch.fingerId);
    PointerState& state = it->second;
    state.data.pointerId = touch.fingerId;
    // A new pointer has no earlier position, so its delta is zero and not a jump from the origin.
    // This must come before the position is overwritten.
    state.data.delta = isNew ? Vec2(0.0f) : touch.position - state.data.position;
    state.data.position = touch.position;
    UpdateHover(state, hit);
    // A press and release inside one frame still makes a whole click.
    if (touch.phase == TouchPhase::Began || isNew) Press(state, hit);
    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) Move(state);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // Noted before the state is erased, as pressedOnUi goes with it.
        if (state.pressedOnUi) releasedFromUi_.insert(touch.fingerId);
        Release(state, hit, touch.phase == TouchPhase::Canceled);
        pointers_.erase(it);
    }
}

void EventSystem::Press(PointerState& state, SceneObject* hit) {
    PointerEventData& data = state.data;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    data.useDragThreshold = true;
    // Any hit counts, even when no handler takes the press, so a plain panel also keeps it from
    // the game.
    state.pressedOnUi = hit != nullptr;
    SelectFrom(hit);
    SceneObject* down = PointerHandler::FindTaker(hit, PointerEvent::Down);
    if (down) PointerHandler::Send(*down, PointerEvent::Down, data);
    // An object that handles clicks but not presses is remembered as well, so Release can click
    // it.
    data.pressed = down ? down : PointerHandler::FindTaker(hit, PointerEvent::Click);
    data.dragged = PointerHandler::FindTaker(hit, PointerEvent::Drag);
    // Sent before any movement, so a handler can clear useDragThreshold, which was reset above, to
    // drag at once.
    SendIfTaken(data.dragged, PointerEvent::InitializePotentialDrag, data);
}

void EventSystem::Move(PointerState& state) {
    PointerEventData& data = state.data;
    if (!data.dragged) return;
    // Measured straight from the press point, not along the path: with a threshold of 10, an
    // offset of (6, 8) is just enough.
    const bool farEnough = !data.useDragThreshold || glm::length(data.position - data.pressPosition) >= dragThreshold_;
    if (!data.dragging && farEnough && data.delta != Vec2(0.0f)) {
        data.dragging = true;
        SendIfTaken(data.dragged, PointerEvent::BeginDrag, data);
        // A drag taken by something else (the scroll view around a button) ends the press.
        if (data.pressed && data.pressed != data.dragged) {
            SendIfTaken(data.pressed, PointerEvent::Up, data);
            // Cleared so that Release does not send a second Up.
            data.pressed = nullptr;
            data.eligibleForClick = false;
        }
    }
    // The frame that begins a drag also sends its first Drag, so that movement is not lost.
    if (data.dragging && data.delta != Vec2(0.0f)) SendIfTaken(data.dragged, PointerEvent::Drag, data);
}

void EventSystem::Release(PointerState& state, SceneObject* hit, bool canceled) {
    PointerEventData& data = state.data;
    SendIfTaken(data.pressed, PointerEvent::Up, data);
    // Checked after Up, so an object destroyed by its Up handler gets no click. The release must
    // lead to the same taker as the press: sliding off a button and letting go does not click it.
    const bool clicked = !canceled && data.eligibleForClick && data.pressed &&
                         PointerHandler::FindTaker(hit, PointerEvent::Click) == data.pressed.get();
    if (clicked) SendIfTaken(data.pressed, PointerEvent::Click, data);
    // Drop goes out before EndDrag and before the fields are cleared, so the receiver can still
    // read what was dragged.
    if (data.dragging && !canceled)
        if (SceneObject* target = PointerHandler::FindTaker(hit, PointerEvent::Drop))
            PointerHandler::Send(*target, PointerEvent::Drop, data);
    if (data.dragging) SendIfTaken(data.dragged, PointerEvent::EndDrag, data);
    data.pressed = nullptr;
    data.dragged = nullptr;
    data.dragging = false;
    // A lifted finger is over nothing.
    UpdateHover(state, nullptr);
}

void EventSystem::UpdateHover(PointerState& state, SceneObject* hit) {
    PointerEventData& data = state.data;
    if (data.hovered.get() == hit) return;
    // Only the difference between the two chains is notified: moving from one button to its
    // sibling in a panel sends Exit to the first and Enter to the second, while the panel hears
    // nothing.
    const auto before = Lineage(data.hovered.get());
    const auto after = Lineage(hit);
    data.hovered = hit;
    // Both lists are complete before the first event, because a handler may change the tree.
    std::vector<Ref<SceneObject>> left, entered;
    for (SceneObject* o : before)
        if (!Contains(after, o)) left.emplace_back(o);
    for (SceneObject* o : after)
        if (!Contains(before, o)) entered.emplace_back(o);
    for (auto& o : left) SendIfTaken(o, PointerEvent::Exit, data);
    for (auto& o : entered) SendIfTaken(o, PointerEvent::Enter, data);
}

void EventSystem::ProcessScroll() {
    const Input& input = engine_.input();
    if (input.scrollDelta() == 0.0f) return;
    SceneObject* target = PointerHandler::FindTaker(Raycast(input.mousePosition()), PointerEvent::Scroll);
    if (!target) return;
    // A separate event, so scrolling does not disturb the press or drag state of a pointer.
    PointerEventData data;
    data.position = input.mousePosition();
    data.scrollDelta = input.scrollDelta();
    PointerHandler::Send(*target, PointerEvent::Scroll, data);
}

void EventSystem::ProcessKeyboard() {
    Component* component = selected_.get();
    if (!component) return;
    FocusHandler* handler = LiveFocusHandler(component);
    if (!handler) {
        // Hidden or disabled widgets give the keyboard up.
        SetSelected(nullptr);
        return;
    }
    handler->OnKeyboard(engine_.input());
}

void EventSystem::SelectFrom(SceneObject* hit) {
    // The nearest object with a live focus handler wins, so pressing a label inside a text field
    // selects the field.
    for (SceneObject* object : Lineage(hit))
        for (auto& component : object->components())
            if (LiveFocusHandler(component.get())) {
                SetSelected(component.get());
                return;
            }
    // A press on nothing focusable, or outside the interface, clears the selection.
    SetSelected(nullptr);
}

}  // namespace Vantoro::Engine
