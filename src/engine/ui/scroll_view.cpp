/*
 * Moves a content rectangle behind a viewport by drag, wheel, glide or a normalised position. Each
 * of these ends in MoveContentTo, which applies the position and then corrects it with the shift
 * Overshoot finds from CurrentBounds. Drags store no speed themselves: LateUpdate measures it from
 * how far the content moved since the last frame, then spends it as a glide after release.
 * LateUpdate also raises onValueChanged, by comparing the content's position with the last one it
 * reported, so the other methods move the content without notifying.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/assets/component_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {
namespace {

// Below this speed (interface units per second) a glide stops.
constexpr float MIN_GLIDE_SPEED = 1.0f;

// Takes the minimum and maximum over all four corners, so a rotated rectangle still gives an
// upright box around it. With no space given, the result stays in screen pixels.
Rect RectInSpace(const RectTransform& rect, const RectTransform* space) {
    const auto corners = rect.ScreenCorners();
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec2& corner : corners) {
        const Vec2 p = space ? space->ScreenToLocal(corner) : corner;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

// Empty content counts as fully shown, which also keeps the division away from zero. A view of 100
// over content of 400 gives 0.25.
float Fraction(float view, float content) { return content <= 0.0f ? 1.0f : std::min(1.0f, view / content); }

}  // namespace

void ScrollView::DeclareFields(FieldList<ScrollView>& f) {
    f.Field("content", &ScrollView::content_, "The rectangle that scrolls");
    f.Field("viewport", &ScrollView::viewport_, "The rectangle the content shows through");
    f.Field("horizontal", &ScrollView::horizontal_, "Scrolls sideways");
    f.Field("vertical", &ScrollView::vertical_, "Scrolls up and down");
    f.Field("inertia", &ScrollView::inertia_, "Keeps moving after a drag");
    f.Field("decelerationRate", &ScrollView::decelerationRate_, "Share of the speed kept per second",
            FieldRange{0.0f, 1.0f});
    f.Field("scrollSensitivity", &ScrollView::scrollSensitivity_, "Distance per wheel step", FieldRange{0.0f, FIELD_MAX});
}

// Each flag here has its handler further down; a new handler needs its flag added too.
std::uint32_t ScrollView::pointerEvents() const {
    return PointerEvent::InitializePotentialDrag | PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag |
           PointerEvent::Scroll;
}

void ScrollView::Awake() {
    // Must come before viewport() is used, which falls back to this object's own rectangle when no
    // viewport is set.
    RectTransform::Ensure(sceneObject());
    SceneObject& view = viewport().sceneObject();
    if (!view.GetComponent<RectMask>()) view.AddComponent<RectMask>();
    // Seeds the comparison in LateUpdate, so the content's starting offset is not mistaken for a
    // move.
    if (content_) lastContentPosition_ = content_->anchoredPosition();
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    if (content) lastContentPosition_ = content->anchoredPosition();
}

RectTransform& ScrollView::viewport() const {
    RectTransform* view = viewport_.get();
    return view ? *view : RectTransform::Ensure(sceneObject());
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    if (viewport && !viewport->GetComponent<RectMask>()) viewport->sceneObject().AddComponent<RectMask>();
}

void ScrollView::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

// Needs content_ to be set; callers check first. Both rectangles are measured in the content's
// parent space, so a difference between them can be added directly to the content's anchored
// position.
ScrollView::Bounds ScrollView::CurrentBounds() const {
    const RectTransform* space = content_->parentRect();
    return Bounds{RectInSpace(viewport(), space), RectInSpace(*content_, space)};
}

// Works per axis and leaves an axis that does not scroll at zero, so content is not held in place
// there. With a view of 0..100, content at 20..220 gives -20 (a gap at the low end) and content at
// -150..50 gives +50 (a gap at the high end).
Vec2 ScrollView::Overshoot(const Bounds& b) const {
    Vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        const float viewLo = b.view.min[axis], viewHi = b.view.max()[axis];
        const float lo = b.content.min[axis], hi = b.content.max()[axis];
        if (b.content.size[axis] <= b.view.size[axis])
            // Short content rests at the start: the left edge, or the top edge.
            shift[axis] = axis == 0 ? viewLo - lo : viewHi - hi;
        else if (lo > viewLo)
            shift[axis] = viewLo - lo;
        else if (hi < viewHi)
            shift[axis] = viewHi - hi;
    }
    return shift;
}

// The share of the hidden length that lies before the view's low edge: view 0..100 and content
// -50..250 hide 200, so the result is 50 / 200 = 0.25. When nothing is hidden it reports 0 across
// and 1 up, matching the left and top resting place in Overshoot.
Vec2 ScrollView::normalizedPosition() const {
    if (!content_) return Vec2(0.0f);
    const Bounds b = CurrentBounds();
    Vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.size[axis] - b.view.size[axis];
        position[axis] = hidden <= 0.0f ? (axis == 0 ? 0.0f : 1.0f) : (b.view.min[axis] - b.content.min[axis]) / hidden;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content_) return;
    const Bounds b = CurrentBounds();
    Vec2 target = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.size[axis] - b.view.size[axis];
        if (hidden <= 0.0f) continue;
        // The inverse of normalizedPosition. With 200 hidden, a view starting at 0 and a position
        // of 0.25, the content should start at -50; if it starts at -120 now, the target moves by
        // +70.
        const float wantedMin = b.view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        target[axis] += wantedMin - b.content.min[axis];
    }
    // Without this a glide still under way would carry the content off the requested position.
    velocity_ = Vec2(0.0f);
    MoveContentTo(target);
}

Vec2 ScrollView::viewFraction() const {
    if (!content_) return Vec2(1.0f);
    const Bounds b = CurrentBounds();
    return {Fraction(b.view.size.x, b.content.size.x), Fraction(b.view.size.y, b.content.size.y)};
}

Vec2 ScrollView::PointerInContentSpace(Vec2 screen) const {
    const RectTransform* space = content_->parentRect();
    return space ? space->ScreenToLocal(screen) : screen;
}

// A press stops a running glide at once, before it is known whether a drag will follow.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2(0.0f); }

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (!content_) return;
    dragging_ = true;
    // From where the finger went down, so the content stays under it once the drag threshold is passed.
    dragStartPointer_ = PointerInContentSpace(data.pressPosition);
    dragStartContent_ = content_->anchoredPosition();
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content_) return;
    // Measured from the start of the drag rather than added up per event, so movement lost against
    // an end does not build up: the content moves again only once the pointer is back where the
    // end was reached.
    Vec2 offset = PointerInContentSpace(data.position) - dragStartPointer_;
    if (!horizontal_) offset.x = 0.0f;
    if (!vertical_) offset.y = 0.0f;
    MoveContentTo(dragStartContent_ + offset);
}

// velocity_ is left as it is, for LateUpdate to use as the glide's starting speed.
void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& data) {
    if (!content_) return;
    // The wheel scrolls the vertical axis when there is one, else the horizontal one; a step
    // away from the user shows what lies above (or to the left).
    Vec2 step(0.0f);
    if (vertical_)
        step.y = -data.scrollDelta * scrollSensitivity_;
    else if (horizontal_)
        step.x = data.scrollDelta * scrollSensitivity_;
    velocity_ = Vec2(0.0f);
    MoveContentTo(content_->anchoredPosition() + step);
}

// Needs content_ to be set. The position is applied before it is checked because Overshoot works
// on the rectangles as they stand, so content may briefly lie out of range between the two calls.
void ScrollView::MoveContentTo(Vec2 anchoredPosition) {
    content_->SetAnchoredPosition(anchoredPosition);
    const Vec2 shift = Overshoot(CurrentBounds());
    if (shift != Vec2(0.0f)) content_->SetAnchoredPosition(content_->anchoredPosition() + shift);
}

void ScrollView::LateUpdate() {
    if (!content_) return;
    const float dt = engine().time().unscaledDeltaTime();
    const Vec2 position = content_->anchoredPosition();
    if (dragging_ && dt > 0.0f) {
        // Blend towards the finger's speed so a flick carries on at the speed it was let go.
        const Vec2 speed = (position - lastContentPosition_) / dt;
        // The weight grows with the frame time: a frame of 0.02 s takes in a fifth of the new
        // speed, and one of 0.1 s or longer replaces the old speed entirely. One uneven frame just
        // before release therefore has limited effect.
        velocity_ = glm::mix(velocity_, speed, std::min(dt * 10.0f, 1.0f));
    } else if (inertia_ && velocity_ != Vec2(0.0f)) {
        // The power makes the slowdown independent of frame rate: two frames of 0.5 s keep the
        // same share as one of 1 s. At a rate of 0.135, a speed of 1000 falls to 135 after a
        // second.
        velocity_ *= std::pow(decelerationRate_, dt);
        if (glm::length(velocity_) < MIN_GLIDE_SPEED) velocity_ = Vec2(0.0f);
        MoveContentTo(position + velocity_ * dt);
        // Compares the real move with the intended one, since MoveContentTo may have pushed the
        // content back. At speed 600 and 0.02 s the step is 12, so a move shorter than 6 counts as
        // hitting the end.
        const Vec2 moved = content_->anchoredPosition() - position;
        // A glide that hits an end stops on that axis.
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(moved[axis]) < std::abs(velocity_[axis] * dt) * 0.5f) velocity_[axis] = 0.0f;
    } else {
        // Keep short or shrunk content in place even when nobody scrolls.
        MoveContentTo(position);
    }
    // Catches moves from any source, including other code, and merges several in one frame into
    // one event. The position is stored before the event is raised, so a listener that moves the
    // content causes a new event next frame rather than being missed.
    if (content_->anchoredPosition() != lastContentPosition_) {
        lastContentPosition_ = content_->anchoredPosition();
        onValueChanged_.Invoke(normalizedPosition());
    }
}

}  // namespace Vantoro::Engine
