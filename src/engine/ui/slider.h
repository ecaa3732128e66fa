#pragma once
// A value between a minimum and a maximum (0..1 by default), set by pressing or dragging along
// the slider. The fill rectangle stretches from the start to the value and the handle sits at it.
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    std::string_view TypeName() const override { return "Slider"; }
    static void DeclareFields(FieldList<Slider>& f);
    std::uint32_t pointerEvents() const override;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); notifies only on a change.
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    float Constrain(float value) const;
    void SetFromPointer(Vec2 screen);
    void ShowValue();
    bool vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    UiEvent<float> onValueChanged_;
};

}  // namespace Vantoro::Engine
