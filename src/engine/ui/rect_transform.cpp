/*
 * Places an interface rectangle relative to its parent's from anchors, a pivot, an offset and a
 * size delta. These fields are the source of truth: size() and rect() are worked out from them on
 * demand, and LayoutSelf writes the resulting pivot position into the Transform. Setters that can
 * change the size or pivot call Relayout so that descendants follow. Screen conversions then go
 * through the Transform, which brings in rotation and scale.
 */
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vantoro::Engine {

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::DeclareFields(FieldList<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin_, "Lower-left anchor as a fraction of the parent");
    f.Field("anchorMax", &RectTransform::anchorMax_, "Upper-right anchor as a fraction of the parent");
    f.Field("pivot", &RectTransform::pivot_, "The point it is placed and scaled by, as a fraction of itself");
    f.Field("anchoredPosition", &RectTransform::anchoredPosition_, "Pivot's offset from the anchors");
    f.Field("sizeDelta", &RectTransform::sizeDelta_, "Size beyond the anchors' span");
}

void RectTransform::SetAnchorMin(Vec2 value) {
    anchorMin_ = value;
    Relayout();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    anchorMax_ = value;
    Relayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(Vec2 value) {
    pivot_ = value;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchoredPosition_ = value;
    // Moving does not change the size, so the children keep their local poses.
    LayoutSelf();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    sizeDelta_ = value;
    Relayout();
}

void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 shift = value - offsetMin();
    // The upper-right corner stays put while the lower-left one moves. With pivot 0.5 and a shift
    // of 10, the size drops by 10 and the pivot moves 5, so the lower edge moves 5 + 5 = 10 and
    // the upper one 5 - 5 = 0.
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (Vec2(1.0f) - pivot_);
    Relayout();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 shift = value - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size()[i] : 0.0f;
    // With a parent 200 wide and anchors at 0.25 and 0.75, the span is 100, so a size of 120
    // stores a delta of 20.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Relayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool farEdge = edge == Edge::Right || edge == Edge::Top;
    const float anchor = farEdge ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // The offset is measured to the pivot, not the edge. For the right edge with inset 10, size
    // 100 and pivot 0.5 it is -10 - 50 = -60, which puts the right side at -10.
    anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Relayout();
}

Vec2 RectTransform::scale() const {
    const Vec3 s = transform().localScale();
    return {s.x, s.y};
}

// Needs no relayout, since sizes and anchor positions are computed without the scale.
void RectTransform::SetScale(Vec2 value) { transform().SetLocalScale(Vec3(value, transform().localScale().z)); }

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0.0f);
    // Climbs the parent chain on every call, as nothing is cached. Without a parent rectangle the
    // span is zero and the size is just the delta.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    // The pivot is the local origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
    return Rect{-pivot_ * s, s};
}

void RectTransform::LayoutSelf() {
    const RectTransform* parent = parentRect();
    const Rect parentArea = parent ? parent->rect() : Rect{};
    // With split anchors the reference point lies between them at the pivot's fraction: anchors 0
    // and 1 with pivot 0.5 give the parent's middle.
    const Vec2 anchorPoint = parentArea.min + parentArea.size * glm::mix(anchorMin_, anchorMax_, pivot_);
    const Vec2 local = anchorPoint + anchoredPosition_;
    const Vec3 current = transform().localPosition();
    // Writes only on a real change, and keeps z because the layout covers x and y alone.
    if (current.x != local.x || current.y != local.y) transform().SetLocalPosition(Vec3(local, current.z));
}

void RectTransform::Relayout() {
    LayoutSelf();
    // Stops at a child without a RectTransform; rectangles below it have no parent rectangle to
    // depend on.
    for (Transform* child : transform().children())
        if (auto* childRect = child->sceneObject().GetComponent<RectTransform>()) childRect->Relayout();
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    const Vec3 p = transform().TransformPoint(Vec3(local, 0.0f));
    return {p.x, p.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const Vec3 p = transform().InverseTransformPoint(Vec3(screen, 0.0f));
    return {p.x, p.y};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const Rect r = rect();
    // Clockwise from the lower-left, as seen before any rotation or mirroring.
    return {LocalToScreen(r.min), LocalToScreen({r.min.x, r.max().y}), LocalToScreen(r.max()),
            LocalToScreen({r.max().x, r.min.y})};
}

Rect RectTransform::ScreenBounds() const {
    const auto corners = ScreenCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::FromMinMax(lo, hi);
}

// Testing in local space makes the hit area follow rotation and scale, unlike ScreenBounds; points
// on the edge count as inside.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

}  // namespace Vantoro::Engine
