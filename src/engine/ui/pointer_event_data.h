#pragma once
// What the event system knows about one pointer (the mouse or one finger) while it is pressed:
// handed to every pointer handler, which may read it and mark it used.
#include "engine/math/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};       // screen pixels, from the bottom-left
    Vec2 delta{0.0f};          // since the last frame
    Vec2 pressPosition{0.0f};
    float scrollDelta = 0.0f;  // wheel steps, positive away from the user
    Ref<SceneObject> hovered;  // the top-most interface object under the pointer
    Ref<SceneObject> pressed;  // the object that took the press (its down or click handler)
    Ref<SceneObject> dragged;  // the object that takes the drag events
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers that follow the pointer from the first pixel (sliders) clear it when a drag may begin.
    bool useDragThreshold = true;
    bool used = false;
};

}  // namespace Vantoro::Engine
