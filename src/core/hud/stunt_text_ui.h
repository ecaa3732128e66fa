#pragma once
// A flip notice ("Backflip x2", "-1.0"): shown for a while, fading in as it appears, then
// switched off. A new value restarts its display time.
#include <string>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Text;
}

namespace Vantoro::Core {

class StuntTextUI : public Engine::Component {
public:
    static constexpr float FADE_TIME = 0.25f;

    std::string_view TypeName() const override { return "StuntTextUI"; }
    static void DeclareFields(Engine::FieldList<StuntTextUI>& f);

    // Shows the notice's own words followed by `value` (" x2", " -0.5").
    void Show(const std::string& value);

    float timeToLive = 1.5f;
    float timer = 0.0f;
    Engine::Vec4 color{1.0f};
    Engine::Vec4 colorHidden{1.0f, 1.0f, 1.0f, 0.0f};
    std::string translation;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<Engine::Text> text_;
};

}  // namespace Vantoro::Core
