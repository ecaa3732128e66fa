/*
 * Supplies the clip area of an object from its RectTransform, which Awake makes sure is there.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {

void RectMask::Awake() { RectTransform::Ensure(sceneObject()); }

Rect RectMask::ScreenClip() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->ScreenBounds() : Rect{};
}

}  // namespace Vantoro::Engine
