#include "engine/ui/canvas_group.h"

#include "engine/assets/template_fields.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Engine {
namespace {

template <typename Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* group = t->sceneObject().GetComponent<CanvasGroup>(); group && group->enabled()) fn(*group);
}

}  // namespace

void CanvasGroup::ApplyFields(const TemplateFields& fields) {
    alpha_ = fields.Float("alpha", alpha_);
    interactable_ = fields.Bool("interactable", interactable_);
    blocksPointer_ = fields.Bool("blocksPointer", blocksPointer_);
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable(); });
    return interactable;
}

bool CanvasGroup::BlocksPointerAt(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksPointer(); });
    return blocks;
}

}  // namespace Vantoro::Engine
