#include "engine/ui/graphic.h"

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {

void Graphic::ApplyFields(const TemplateFields& fields) {
    color_ = fields.Color("color", color_);
    raycastTarget_ = fields.Bool("raycastTarget", raycastTarget_);
}

void Graphic::Awake() { RectTransform::Ensure(sceneObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Ensure(sceneObject()); }

UiRect Graphic::ScreenRect() const {
    const Rect bounds = rectTransform().ScreenBounds();
    return UiRect{bounds.min.x, bounds.min.y, bounds.size.x, bounds.size.y};
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    return raycastTarget_ && rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace Vantoro::Engine
