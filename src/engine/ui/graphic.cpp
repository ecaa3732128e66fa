/*
 * Ties a drawable component to the rectangle of its object: Awake makes sure one exists, and
 * painting and pointer tests both measure against it.
 */
#include "engine/ui/graphic.h"

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {

void Graphic::DeclareFields(FieldList<Graphic>& f) {
    f.Field("color", &Graphic::color_, "Colour and opacity, [r, g, b] or [r, g, b, a] from 0 to 1");
    f.Field("raycastTarget", &Graphic::raycastTarget_, "Takes the pointer, hiding what lies under it");
}

void Graphic::Awake() { RectTransform::Ensure(sceneObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Ensure(sceneObject()); }

// For a rotated rectangle this is the larger axis-aligned box around it, whereas HitTest follows
// the rotated shape itself.
UiRect Graphic::ScreenRect() const {
    const Rect bounds = rectTransform().ScreenBounds();
    return UiRect{bounds.min.x, bounds.min.y, bounds.size.x, bounds.size.y};
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    return raycastTarget_ && rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace Vantoro::Engine
