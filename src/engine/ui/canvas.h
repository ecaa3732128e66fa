#pragma once
// The root of an interface tree. It sizes its rectangle to the window in interface units and
// scales them to pixels: with ScaleWithScreenSize, a layout authored for the reference resolution
// fills any window, the match factor choosing between keeping the width (0) or the height (1).
// Root canvases draw in sorting order (higher on top) and take the pointer top-first.
#include <string_view>

#include "engine/math/math_types.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class RectTransform;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{1280.0f, 720.0f};

    std::string_view TypeName() const override { return "Canvas"; }
    static void DeclareFields(FieldList<Canvas>& f);

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 value) { referenceResolution_ = value; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value) { match_ = value; }
    // Used as is in ConstantPixelSize mode.
    void SetConstantScaleFactor(float value) { constantScaleFactor_ = value; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The input switch: with it off, the pointer passes through this canvas as if it were not there.
    bool pointerEnabled() const { return pointerEnabled_; }
    void SetPointerEnabled(bool value) { pointerEnabled_ = value; }

    float ScaleFactorFor(Vec2 screenSize) const;
    float scaleFactor() const { return scaleFactor_; }
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
    RectTransform& rectTransform() const;
    bool IsRoot() const;
    // The outermost canvas above `object` (or on it); null when it is not in an interface tree.
    static Canvas* RootOf(const SceneObject& object);

    // Scales and lays the tree out for the window; done by the event system every frame.
    void Refresh(Vec2 screenSize);
    void Paint(UiDrawList& list);
    // The top-most object under the point whose graphic takes the pointer; null when none.
    SceneObject* Raycast(Vec2 screen) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_ = DEFAULT_REFERENCE_RESOLUTION;
    float match_ = 0.5f;
    float constantScaleFactor_ = 1.0f;
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    bool pointerEnabled_ = true;
};

}  // namespace Vantoro::Engine
