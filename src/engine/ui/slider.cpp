/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle. A
 * press or drag becomes a fraction along the slider's own rectangle, then a value, and goes
 * through SetValue, which constrains it, stores it, redraws and notifies, in that order. ShowValue
 * goes the other way, from value to fraction to anchors, so both directions must treat reversed()
 * alike.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {
// Loading a value constrains and stores it directly, with no redraw or event; Awake does the first
// draw.
void Slider::DeclareFields(FieldList<Slider>& f) {
    f.Include(&Selectable::DeclareFields);
    f.Field("minValue", &Slider::minValue_, "Value at the start");
    f.Field("maxValue", &Slider::maxValue_, "Value at the end");
    f.Field("wholeNumbers", &Slider::wholeNumbers_, "Rounds the value to whole numbers");
    f.Choice("direction", &Slider::direction_,
             {{"leftToRight", Direction::LeftToRight},
              {"rightToLeft", Direction::RightToLeft},
              {"bottomToTop", Direction::BottomToTop},
              {"topToBottom", Direction::TopToBottom}},
             "Which way the value grows");
    // After the range, so the starting value is constrained to it.
    f.Field<float>(
        "value", &Slider::value, [](Slider& s, float v) { s.value_ = s.Constrain(v); }, "Starting value");
    f.Field("fillRect", &Slider::fillRect_, "Stretches from the start to the value");
    f.Field("handleRect", &Slider::handleRect_, "Sits at the value");
}

std::uint32_t Slider::pointerEvents() const {
    // Taking the drag itself keeps a scroll view around the slider from stealing it.
    return Selectable::pointerEvents() | PointerEvent::InitializePotentialDrag | PointerEvent::Drag;
}

void Slider::Awake() {
    Selectable::Awake();
    ShowValue();
}

float Slider::Constrain(float value) const {
    // The ends are sorted because std::clamp requires low <= high, while a range may run
    // downwards, such as 10 to 0.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value, bool notify) {
    const float constrained = Constrain(value);
    // Compared after constraining, so with whole numbers a drag from 3.2 to 3.4 stays at 3 and
    // raises no event.
    if (constrained == value_) return;
    value_ = constrained;
    ShowValue();
    if (notify) onValueChanged_.Invoke(value_);
}

// An empty range reads as 0 instead of dividing by zero. A downward range works too: 7.5 between
// 10 and 0 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
    return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(minValue_ + (maxValue_ - minValue_) * t, notify); }

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    // Pulls the current value into the new range and notifies if that changes it.
    SetValue(value_);
    // Still needed when the value stays the same, because SetValue then returns early although the
    // fraction has changed: 5 is halfway in 0..10 but a quarter of the way in 0..20.
    ShowValue();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    // Rounds the current value at once when switched on, with an event if it changes.
    SetValue(value_);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    ShowValue();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    ShowValue();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Checked again here because the base handler ignores a press on a disabled widget without
    // reporting it.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Follow the finger from the first pixel; the drag threshold is for telling taps from drags.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    // Tested on every move, so disabling the slider in mid-drag freezes its value.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform& rect = RectTransform::Ensure(sceneObject());
    const Rect area = rect.rect();
    const Vec2 local = rect.ScreenToLocal(screen);
    const int axis = vertical() ? 1 : 0;
    // A rectangle with no length along the axis has no positions to tell apart, and would divide
    // by zero below.
    if (area.size[axis] <= 0.0f) return;
    // With an area starting at -100 and 200 long, a local position of 50 gives 150 / 200 = 0.75,
    // or 0.25 when reversed. Pointers beyond the ends count as being at the end.
    float t = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::ShowValue() {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect_.get()) {
        // Starts from the parent's full extent, so only the slider's axis is narrowed. At t = 0.3
        // the fill spans 0..0.3, or 0.7..1 when reversed.
        Vec2 lo(0.0f), hi(1.0f);
        if (reversed())
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        // Both anchors meet at one point, so the handle's length along this axis comes from its
        // size delta alone, while across the axis it follows the parent.
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

}  // namespace Vantoro::Engine
