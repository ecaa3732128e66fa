#pragma once
// Base of the widgets the player presses (buttons, toggles, sliders): the interactable switch and
// the normal / pressed / disabled looks, as a tint over the target graphic and optionally a
// different picture for each state.
#include <cstdint>
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    static void DeclareFields(FieldList<Selectable>& f);
    std::uint32_t pointerEvents() const override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own switch and every canvas group above it.
    bool IsInteractable() const;
    // Pressed while held down with the pointer over it.
    State state() const;
    bool isHeld() const { return held_; }

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    void SetLookColors(Vec4 normal, Vec4 pressed, Vec4 disabled);
    void SetLookSprites(std::shared_ptr<Texture> pressed, std::shared_ptr<Texture> disabled);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyLook(); }
    void ApplyLook();

private:
    void SwapSprite(State state);
    bool interactable_ = true;
    bool held_ = false;
    bool pointerInside_ = false;
    Ref<Graphic> targetGraphic_;
    Vec4 normalTint_{1.0f};
    Vec4 pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
    State shownState_ = State::Normal;
    std::shared_ptr<Texture> normalSprite_;  // the picture to put back after a state picture
    std::shared_ptr<Texture> pressedSprite_;
    std::shared_ptr<Texture> disabledSprite_;
};

}  // namespace Vantoro::Engine
