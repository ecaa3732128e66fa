#pragma once
// Slides, fades and scaling of widgets through the engine's tweener. Each tween is keyed to the
// widget, so Tweener::KillTarget(widget) stops it and it stops by itself when the widget is
// destroyed. Configure the returned tween at once (delay, ease, unscaled, completion).
#include "engine/math/math_types.h"
#include "engine/tween/tween.h"

namespace Vantoro::Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
public:
    static Tween& AnchoredPosition(RectTransform& rect, Vec2 to, float duration);
    static Tween& AnchoredPositionX(RectTransform& rect, float to, float duration);
    static Tween& Anchors(RectTransform& rect, Vec2 toMin, Vec2 toMax, float duration);
    static Tween& SizeDelta(RectTransform& rect, Vec2 to, float duration);
    static Tween& Scale(RectTransform& rect, Vec2 to, float duration);
    static Tween& Color(Graphic& graphic, Vec4 to, float duration);
    static Tween& Alpha(Graphic& graphic, float to, float duration);
    static Tween& Alpha(CanvasGroup& group, float to, float duration);
};

}  // namespace Vantoro::Engine
