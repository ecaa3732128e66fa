/*
 * Finds the drawn child, records its local position and renderers, and works from that record to
 * slide it, put it back or switch it; with no child found, nothing moves.
 */
#include "objects/joints/joint_visual.h"

#include "engine/scene/transform.h"

namespace Vantoro::Objects {

void JointVisual::Find(Engine::SceneObject& owner, Engine::SceneObject* visual) {
    if (!visual)
        if (auto* first = owner.GetComponentInChildren<Engine::RenderComponent>(true)) visual = &first->sceneObject();
    root_ = visual;
    renderers_.clear();
    if (!visual) return;
    startLocalPosition_ = visual->transform().localPosition();
    std::vector<Engine::RenderComponent*> found;
    visual->GetComponentsInChildren(found, true);
    renderers_.assign(found.begin(), found.end());
}

// The depth replaces the local x outright, so repeated calls do not add up.
void JointVisual::SetDepth(float depth) {
    if (auto* t = transform()) t->SetLocalPosition({depth, startLocalPosition_.y, startLocalPosition_.z});
}

void JointVisual::Restore() {
    if (auto* t = transform()) t->SetLocalPosition(startLocalPosition_);
}

void JointVisual::SetShown(bool shown) {
    shown_ = shown;
    for (const auto& renderer : renderers_)
        if (renderer) renderer->SetEnabled(shown);
}

}  // namespace Vantoro::Objects
