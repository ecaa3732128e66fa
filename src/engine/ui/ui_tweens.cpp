/*
 * Builds tweens that animate one property of a widget. Each public function supplies a getter, a
 * setter and a target value to TweenProperty, which wraps them in closures that reach the widget
 * through a Ref and passes them to the engine's Tweener. Nothing is kept here: the tweener drives
 * the closures, and the caller gets the Tween back to configure.
 */
#include "engine/ui/ui_tweens.h"

#include <functional>

#include "engine/scene/engine.h"
#include "engine/tween/tweener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {
namespace {

// A property of a widget read and written through a Ref, so a tween outliving the widget touches
// nothing. The start value is read when the tween's delay ends.
template <typename C, typename T>
Tween& TweenProperty(C& component, std::function<T(const C&)> get, std::function<void(C&, const T&)> set, T to,
                     float duration) {
    // The closures copy this Ref instead of capturing `component`, a reference that may dangle by
    // the time they run. With the widget gone, the getter gives T{} and the setter does nothing.
    Ref<C> ref(&component);
    return Tweener::Of(component.engine())
        .template To<T>(
            Ref<Object>(&component), [ref, get]() { return ref ? get(*ref.get()) : T{}; },
            [ref, set](const T& value) {
                if (C* c = ref.get()) set(*c, value);
            },
            to, duration);
}

}  // namespace

Tween& UiTweens::AnchoredPosition(RectTransform& rect, Vec2 to, float duration) {
    return TweenProperty<RectTransform, Vec2>(
        rect, [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vec2& v) { r.SetAnchoredPosition(v); }, to, duration);
}

// The setter reads the current y at each step, so something else may move y while this runs.
Tween& UiTweens::AnchoredPositionX(RectTransform& rect, float to, float duration) {
    return TweenProperty<RectTransform, float>(
        rect, [](const RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, const float& x) { r.SetAnchoredPosition(Vec2(x, r.anchoredPosition().y)); }, to, duration);
}

// Both corners travel in one Vec4, min in x and y, max in z and w, so they stay in step: (0, 0)
// and (1, 1) become (0, 0, 1, 1).
Tween& UiTweens::Anchors(RectTransform& rect, Vec2 toMin, Vec2 toMax, float duration) {
    return TweenProperty<RectTransform, Vec4>(
        rect, [](const RectTransform& r) { return Vec4(r.anchorMin(), r.anchorMax()); },
        [](RectTransform& r, const Vec4& a) { r.SetAnchors(Vec2(a.x, a.y), Vec2(a.z, a.w)); }, Vec4(toMin, toMax),
        duration);
}

Tween& UiTweens::SizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return TweenProperty<RectTransform, Vec2>(
        rect, [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vec2& v) { r.SetSizeDelta(v); }, to, duration);
}

Tween& UiTweens::Scale(RectTransform& rect, Vec2 to, float duration) {
    return TweenProperty<RectTransform, Vec2>(
        rect, [](const RectTransform& r) { return r.scale(); }, [](RectTransform& r, const Vec2& v) { r.SetScale(v); },
        to, duration);
}

// Writes all four channels at each step, so a colour set from elsewhere meanwhile is overwritten.
Tween& UiTweens::Color(Graphic& graphic, Vec4 to, float duration) {
    return TweenProperty<Graphic, Vec4>(
        graphic, [](const Graphic& g) { return g.color(); }, [](Graphic& g, const Vec4& c) { g.SetColor(c); }, to,
        duration);
}

Tween& UiTweens::Alpha(Graphic& graphic, float to, float duration) {
    // Only the alpha moves, so a colour changed meanwhile keeps its hue.
    return TweenProperty<Graphic, float>(
        graphic, [](const Graphic& g) { return g.color().a; }, [](Graphic& g, const float& a) { g.SetAlpha(a); }, to,
        duration);
}

// Fades the group through its own alpha and leaves the colours of graphics alone.
Tween& UiTweens::Alpha(CanvasGroup& group, float to, float duration) {
    return TweenProperty<CanvasGroup, float>(
        group, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, const float& a) { g.SetAlpha(a); },
        to, duration);
}

}  // namespace Vantoro::Engine
