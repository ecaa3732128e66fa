/*
 * Shows a notice for timeToLive seconds and then switches its own object off. Awake keeps the
 * authored colour and words, which Show needs as the prefix of each value. Switching the object on
 * triggers the fade through OnEnable, so a Show on a visible notice changes the text and timer
 * without fading again.
 */
#include "core/hud/stunt_text_ui.h"

#include "core/hud/hud_texts.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Vantoro::Core {

void StuntTextUI::DeclareFields(Engine::FieldList<StuntTextUI>& f) {
    f.Field("timeToLive", &StuntTextUI::timeToLive, "Seconds a notice stays", Engine::FieldRange{0.0f, 60.0f});
}

void StuntTextUI::Awake() {
    text_ = GetComponent<Engine::Text>();
    if (auto* text = text_.get()) {
        color = text->color();
        colorHidden = Engine::Vec4(Engine::Vec3(color), 0.0f);
        translation = HudTexts::Translate(text->text());
    }
    sceneObject().SetActive(false);
}

void StuntTextUI::OnEnable() {
    auto* text = text_.get();
    if (!text) return;
    text->SetColor(colorHidden);
    Engine::UiTweens::Color(*text, color, FADE_TIME).SetUnscaled();
}

void StuntTextUI::Show(const std::string& value) {
    if (auto* text = text_.get()) text->SetText(translation + value);
    timer = timeToLive;
    sceneObject().SetActive(true);
}

void StuntTextUI::Update() {
    // Unscaled time lets the notice run out even while the game's time is slowed or stopped.
    timer -= engine().time().unscaledDeltaTime();
    if (timer < 0.0f) sceneObject().SetActive(false);
}

}  // namespace Vantoro::Core
