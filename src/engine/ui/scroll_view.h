#pragma once
// A viewport onto a larger content rectangle, moved by dragging (with inertia) and by the wheel.
// The content is kept covering the viewport; content smaller than the viewport rests at its top
// and left. The viewport clips what it shows and what the pointer can reach.
// Normalised positions run 0..1: horizontally 0 shows the left end, vertically 1 shows the top.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_event.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RectTransform;

class ScrollView : public Component, public PointerHandler {
public:
    static constexpr float DEFAULT_DECELERATION_RATE = 0.135f;  // velocity kept after one second
    static constexpr float DEFAULT_SCROLL_SENSITIVITY = 40.0f;  // interface units per wheel step

    std::string_view TypeName() const override { return "ScrollView"; }
    static void DeclareFields(FieldList<ScrollView>& f);
    std::uint32_t pointerEvents() const override;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport);
    void SetAxes(bool horizontal, bool vertical);
    void SetInertia(bool inertia) { inertia_ = inertia; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // The part of the content the viewport shows, 0..1 per axis: the size of a scrollbar's handle.
    Vec2 viewFraction() const;
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // Called with the normalised position whenever the content moves.
    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view;     // the viewport, in the content's parent space
        Rect content;  // the content, in the same space
    };
    Bounds CurrentBounds() const;
    // How far the content must move to cover the viewport again.
    Vec2 Overshoot(const Bounds& bounds) const;
    Vec2 PointerInContentSpace(Vec2 screen) const;
    void MoveContentTo(Vec2 anchoredPosition);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = DEFAULT_DECELERATION_RATE;
    float scrollSensitivity_ = DEFAULT_SCROLL_SENSITIVITY;
    bool dragging_ = false;
    Vec2 dragStartPointer_{0.0f};
    Vec2 dragStartContent_{0.0f};
    Vec2 velocity_{0.0f};
    Vec2 lastContentPosition_{0.0f};
    UiEvent<Vec2> onValueChanged_;
};

}  // namespace Vantoro::Engine
