#pragma once
// A part whose colour blinks between its own and a signal colour, once a second (a warning light).
#include <memory>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/render/material.h"
#include "engine/render/render_component.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Objects {

class MaterialColorBlink : public Engine::Component {
public:
    std::string_view TypeName() const override { return "MaterialColorBlink"; }
    static void DeclareFields(Engine::FieldList<MaterialColorBlink>& f);

    // The colour at `elapsed` seconds: own colour at whole seconds, the signal colour half-way.
    Engine::Vec4 ColorAt(float elapsed) const;

    Engine::Ref<Engine::RenderComponent> rend;
    std::shared_ptr<Engine::Material> selectedMat;
    Engine::Vec4 col{1.0f};
    Engine::Vec4 newCol{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

protected:
    void Start() override;

private:
    Engine::Routine Blink();
};

}  // namespace Vantoro::Objects
