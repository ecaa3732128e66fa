#pragma once
// The rectangle of an interface object inside its parent's rectangle: anchors (fractions of the
// parent), pivot (fraction of itself), the pivot's offset from the anchors, and the size beyond
// what the anchors span. It writes the resulting pivot point into the object's Transform, so the
// usual transform hierarchy carries scale and rotation, and world positions of interface objects
// are screen pixels (from the bottom-left, y up, like pointer positions).
#include <array>
#include <string_view>

#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Bottom, Top };

    // The object's rectangle, added when it has none (widgets made in code need not add it first).
    static RectTransform& Ensure(SceneObject& object);

    std::string_view TypeName() const override { return "RectTransform"; }
    static void DeclareFields(FieldList<RectTransform>& f);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);

    // Corner offsets from the anchors: the lower-left corner from the lower-left anchor and the
    // upper-right corner from the upper-right anchor (the margins of a stretched panel).
    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent at `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The Transform's local scale, seen as a 2D widget scale.
    Vec2 scale() const;
    void SetScale(Vec2 value);

    // In local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    RectTransform* parentRect() const;

    // Screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> ScreenCorners() const;
    Rect ScreenBounds() const;
    Vec2 LocalToScreen(Vec2 local) const;
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Writes the pivot point into the Transform, then does the same for every child rectangle.
    void Relayout();

protected:
    void Awake() override { Relayout(); }

private:
    void LayoutSelf();

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
};

}  // namespace Vantoro::Engine
