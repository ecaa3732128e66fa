/*
 * Combines the enabled groups from an object up to the top of its tree: alphas multiply, and each
 * switch holds only if every group on the way allows it. Without any group the result is 1 and
 * true. Nothing is cached, so each query walks the ancestors again and sees the current values.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/component_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

template <typename Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
    // Starts at the object itself, so its own group counts too.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* group = t->sceneObject().GetComponent<CanvasGroup>(); group && group->enabled()) fn(*group);
}

}  // namespace

void CanvasGroup::DeclareFields(FieldList<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha_, "Opacity of everything under the group", FieldRange{0.0f, 1.0f});
    f.Field("interactable", &CanvasGroup::interactable_, "Widgets under the group can be pressed");
    f.Field("blocksPointer", &CanvasGroup::blocksPointer_, "Graphics under the group take the pointer");
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    // One group that says no decides; a group further up cannot undo it.
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable(); });
    return interactable;
}

bool CanvasGroup::BlocksPointerAt(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksPointer(); });
    return blocks;
}

}  // namespace Vantoro::Engine
