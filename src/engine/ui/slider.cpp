#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {
namespace {

Slider::Direction DirectionFromName(const std::string& name, Slider::Direction fallback) {
    if (name == "leftToRight") return Slider::Direction::LeftToRight;
    if (name == "rightToLeft") return Slider::Direction::RightToLeft;
    if (name == "bottomToTop") return Slider::Direction::BottomToTop;
    if (name == "topToBottom") return Slider::Direction::TopToBottom;
    return fallback;
}

}  // namespace

void Slider::ApplyFields(const TemplateFields& fields) {
    Selectable::ApplyFields(fields);
    minValue_ = fields.Float("minValue", minValue_);
    maxValue_ = fields.Float("maxValue", maxValue_);
    wholeNumbers_ = fields.Bool("wholeNumbers", wholeNumbers_);
    direction_ = DirectionFromName(fields.String("direction"), direction_);
    value_ = Constrain(fields.Float("value", value_));
    if (auto* fill = fields.Get<RectTransform>("fillRect")) fillRect_ = fill;
    if (auto* handle = fields.Get<RectTransform>("handleRect")) handleRect_ = handle;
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
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value, bool notify) {
    const float constrained = Constrain(value);
    if (constrained == value_) return;
    value_ = constrained;
    ShowValue();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(minValue_ + (maxValue_ - minValue_) * t, notify); }

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    SetValue(value_);
    ShowValue();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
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
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Follow the finger from the first pixel; the drag threshold is for telling taps from drags.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform& rect = RectTransform::Ensure(sceneObject());
    const Rect area = rect.rect();
    const Vec2 local = rect.ScreenToLocal(screen);
    const int axis = vertical() ? 1 : 0;
    if (area.size[axis] <= 0.0f) return;
    float t = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::ShowValue() {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        if (reversed())
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

}  // namespace Vantoro::Engine
