#pragma once
// Fades a ghost rider out as it comes close to the player's bike: its colour's alpha is the alpha
// it started with, times the distance to `frame` over `minDistance` (at most 1).
#include "engine/math/math_types.h"
#include "engine/render/render_component.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class GhostTransparency : public Engine::Component {
public:
    std::string_view TypeName() const override { return "GhostTransparency"; }
    static void DeclareFields(Engine::FieldList<GhostTransparency>& f);

    Engine::Ref<Engine::RenderComponent> ghostMaterial;
    Engine::Vec4 ghostColor{1.0f};
    float minDistance = 5.0f;
    Engine::Ref<Engine::SceneObject> frame;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Vantoro::Gameplay::Rider
