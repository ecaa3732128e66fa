#pragma once
// A button that fades in and out as a whole: its image goes to its own authored colour, or to
// that colour with alpha 0. Fading in waits a moment first, so a row of buttons swapped in the
// same frame reads as the new one arriving after the old ones leave.
#include <string_view>

#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Image;
}  // namespace Vantoro::Engine

namespace Vantoro::Frontend {

class ButtonFadeableUI : public Engine::Component {
public:
    static constexpr float FADE_IN_DELAY = 0.05f;

    std::string_view TypeName() const override { return "ButtonFadeableUI"; }

    // A time of 0 (or less) applies at once.
    void FadeIn(float time);
    void FadeOut(float time);

protected:
    void Awake() override;

private:
    void FadeTo(Engine::Vec4 color, float time, float delay);

    Engine::Ref<Engine::Image> image_;
    Engine::Vec4 shownColor_{1.0f};
};

}  // namespace Vantoro::Frontend
