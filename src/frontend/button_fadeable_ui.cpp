/*
 * Finds the image to fade once, in Awake, and remembers its colour as the shown state. FadeIn and
 * FadeOut only choose a target colour and delay for FadeTo, which sets it or starts a tween.
 */
#include "frontend/button_fadeable_ui.h"

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace Vantoro::Frontend {

using Engine::Button;
using Engine::Image;
using Engine::Log;
using Engine::Tweener;
using Engine::UiTweens;
using Engine::Vec3;
using Engine::Vec4;

void ButtonFadeableUI::Awake() {
    const auto* button = GetComponent<Button>();
    Image* image = button ? dynamic_cast<Image*>(button->targetGraphic()) : nullptr;
    // Reached when there is no button, or when its target graphic is not an Image and the cast
    // gives null.
    if (!image) image = GetComponent<Image>();
    if (!image) {
        Log::Error("ButtonFadeableUI::Awake", "no image on {}", sceneObject().name());
        return;
    }
    image_ = image;
    shownColor_ = image->color();
}

void ButtonFadeableUI::FadeIn(float time) { FadeTo(shownColor_, time, FADE_IN_DELAY); }

void ButtonFadeableUI::FadeOut(float time) { FadeTo(Vec4(Vec3(shownColor_), 0.0f), time, 0.0f); }

void ButtonFadeableUI::FadeTo(Vec4 color, float time, float delay) {
    Image* image = image_.get();
    if (!image) return;
    // A new fade replaces one still running, so a quick out-then-in ends shown.
    Tweener::Of(engine()).KillTarget(*image);
    // Comes after the kill, or a running tween would overwrite the colour set here.
    if (time <= 0.0f) {
        image->SetColor(color);
        return;
    }
    UiTweens::Color(*image, color, time).SetDelay(delay);
}

}  // namespace Vantoro::Frontend
