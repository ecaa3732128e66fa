#pragma once
// Base of everything an interface object draws (images, text): a colour with alpha, whether it
// takes the pointer, and how it paints itself into the frame's draw list.
#include <string_view>

#include "engine/math/math_types.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RectTransform;

class Graphic : public Component {
public:
    static void DeclareFields(FieldList<Graphic>& f);

    Vec4 color() const { return color_; }
    void SetColor(Vec4 color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // A multiplier over the colour that widgets use for their pressed and disabled looks, kept
    // apart from the colour so fades and state looks do not fight.
    Vec4 tint() const { return tint_; }
    void SetTint(Vec4 tint) { tint_ = tint; }
    // Graphics that take the pointer hide what lies under them from it, even when transparent.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform& rectTransform() const;
    UiRect ScreenRect() const;
    virtual bool HitTest(Vec2 screenPoint) const;
    // `groupAlpha` is the product of the canvas groups above; it multiplies the colour's alpha.
    virtual void Paint(UiDrawList& list, float groupAlpha) = 0;

protected:
    void Awake() override;
    Vec4 PaintColor(float groupAlpha) const { return color_ * tint_ * Vec4(1.0f, 1.0f, 1.0f, groupAlpha); }

private:
    Vec4 color_{1.0f};
    Vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace Vantoro::Engine
