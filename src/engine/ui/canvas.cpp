/*
 * Sizes root canvases to the window and walks their object trees to paint them and to find what
 * lies under the pointer. PaintTree and HitInTree apply the same active, group and mask checks but
 * run in opposite orders, so a change to one usually needs its mirror in the other. Only root
 * canvases register with the event system, which refreshes them before it hit-tests and paints;
 * nested canvases are reached through the walk from their root.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace Vantoro::Engine {
namespace {

const CanvasGroup* LiveGroup(const SceneObject& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    return group && group->enabled() ? group : nullptr;
}

const RectMask* LiveMask(const SceneObject& object) {
    const auto* mask = object.GetComponent<RectMask>();
    return mask && mask->enabled() ? mask : nullptr;
}

UiRect ToUiRect(const Rect& r) { return UiRect{r.min.x, r.min.y, r.size.x, r.size.y}; }

// Parents draw before their children and earlier siblings before later ones, so later is on top.
void PaintTree(SceneObject& object, float alpha, UiDrawList& list) {
    // Destroyed objects are freed at the end of the frame but are gone for everything else at once.
    if (!object.activeSelf() || object.destroyed()) return;
    // Passed down by value, so a group affects its own branch and not its siblings: 0.5 inside 0.5
    // paints at 0.25.
    if (const CanvasGroup* group = LiveGroup(object)) alpha *= group->alpha();
    // Leaves before the clip is pushed, so pushes and pops stay paired. HitInTree does not look at
    // alpha, so a fully faded branch still takes the pointer unless its group turns blocksPointer
    // off.
    if (alpha <= 0.0f) return;
    const RectMask* mask = LiveMask(object);
    // The clip covers this object's own graphics as well as its children, and is popped after the
    // last child.
    if (mask) list.PushClip(ToUiRect(mask->ScreenClip()));
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (Graphic* graphic : graphics)
        if (graphic->enabled()) graphic->Paint(list, alpha);
    for (Transform* child : object.transform().children()) PaintTree(child->sceneObject(), alpha, list);
    if (mask) list.PopClip();
}

// The reverse of the paint order: the first hit found is the one drawn on top.
SceneObject* HitInTree(SceneObject& object, Vec2 point) {
    if (!object.activeSelf() || object.destroyed()) return nullptr;
    // Drops the whole branch, so a child group cannot turn the pointer back on.
    if (const CanvasGroup* group = LiveGroup(object); group && !group->blocksPointer()) return nullptr;
    if (const RectMask* mask = LiveMask(object); mask && !mask->ScreenClip().Contains(point)) return nullptr;
    const auto& children = object.transform().children();
    // Children are painted after their parent's graphics, so they are asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* hit = HitInTree((*it)->sceneObject(), point)) return hit;
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (const Graphic* graphic : graphics)
        if (graphic->enabled() && graphic->HitTest(point)) return &object;
    return nullptr;
}


}  // namespace

void Canvas::DeclareFields(FieldList<Canvas>& f) {
    f.Choice("scaleMode", &Canvas::scaleMode_,
             {{"constantPixelSize", ScaleMode::ConstantPixelSize}, {"scaleWithScreenSize", ScaleMode::ScaleWithScreenSize}},
             "How interface units become pixels");
    f.Field("referenceResolution", &Canvas::referenceResolution_, "The window size the layout was made for");
    f.Field("matchWidthOrHeight", &Canvas::match_, "Keeps the width (0) or the height (1) when scaling",
            FieldRange{0.0f, 1.0f});
    f.Field("scaleFactor", &Canvas::constantScaleFactor_, "Pixels per unit with constantPixelSize",
            FieldRange{0.0f, FIELD_MAX});
    f.Field("sortingOrder", &Canvas::sortingOrder_, "Higher canvases draw on top and take the pointer first");
    f.Field("pointerEnabled", &Canvas::pointerEnabled_, "Takes the pointer at all");
}

void Canvas::Awake() {
    RectTransform& rect = RectTransform::Ensure(sceneObject());
    if (IsRoot()) {
        // A root is pinned to the origin here; Refresh later changes only its scale and size.
        rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
        rect.SetPivot(Vec2(0.0f));
        rect.SetAnchoredPosition(Vec2(0.0f));
    }
}

void Canvas::OnEnable() {
    if (IsRoot()) EventSystem::Of(engine()).AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Looks the event system up without creating one, so disabling a canvas never adds a
    // subsystem. For a nested canvas, which was not registered, this removes nothing.
    if (auto* events = engine().GetSubsystem<EventSystem>()) events->RemoveCanvas(*this);
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Ensure(sceneObject()); }

bool Canvas::IsRoot() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent so that the canvas does not find itself.
    return !parent || !parent->sceneObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    // Goes on to the top instead of stopping at the first canvas; the last one found is the
    // outermost.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* canvas = t->sceneObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    // A window or reference without area has no usable ratio, and its logarithm would not be
    // finite.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    // Blending the two ratios in log space makes a window twice as wide and half as tall come out
    // at scale 1 with a match of 0.5, as it should.
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    // For a 2560x720 window and a 1280x720 reference the logs are 1 and 0: match 0 gives scale 2,
    // match 1 gives 1, and match 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match_, 0.0f, 1.0f));
}

void Canvas::Refresh(Vec2 screenSize) {
    if (!IsRoot()) return;
    scaleFactor_ = ScaleFactorFor(screenSize);
    transform().SetLocalScale(Vec3(scaleFactor_, scaleFactor_, 1.0f));
    RectTransform& rect = rectTransform();
    // Size in interface units: a 1920x1080 window at scale 1.5 is 1280x720 units, whatever the
    // pixels.
    const Vec2 size = screenSize / scaleFactor_;
    // With the size unchanged there is nothing to set, so the layout is requested directly.
    if (rect.sizeDelta() != size)
        rect.SetSizeDelta(size);
    else
        rect.Relayout();
}

void Canvas::Paint(UiDrawList& list) {
    if (IsActiveAndEnabled()) PaintTree(sceneObject(), 1.0f, list);
}

SceneObject* Canvas::Raycast(Vec2 screen) const {
    // The pointer switch counts only here; Paint ignores it, so the canvas stays visible.
    if (!IsActiveAndEnabled() || !pointerEnabled_) return nullptr;
    return HitInTree(sceneObject(), screen);
}

}  // namespace Vantoro::Engine
