#pragma once
// Alpha and input switches for a whole subtree: a panel fades as one, and can be made
// non-interactable (its selectables ignore presses) or see-through to the pointer entirely.
#include <string_view>

#include "engine/scene/component.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class CanvasGroup : public Component {
public:
    std::string_view TypeName() const override { return "CanvasGroup"; }
    static void DeclareFields(FieldList<CanvasGroup>& f);

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksPointer() const { return blocksPointer_; }
    void SetBlocksPointer(bool value) { blocksPointer_ = value; }

    // Combined over the object and its ancestors (disabled groups count as absent).
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksPointerAt(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksPointer_ = true;
};

}  // namespace Vantoro::Engine
