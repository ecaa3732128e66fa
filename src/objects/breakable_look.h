#pragma once
// The material side of a breakable object: the look of the two breakable kinds, which the
// settings show in the editor's type switch. The settings know breakables only through this base,
// so the objects library stays below the family that makes them crack and shatter
// (objects/breakables). The component is enabled only while it takes part in play.
#include <memory>
#include <string_view>

#include "engine/assets/component_fields.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Vantoro::Objects {

class BreakableLook : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BreakableLook"; }
    static void DeclareFields(Engine::FieldList<BreakableLook>& f);

    // The material of the kind asked for, which becomes the current kind.
    std::shared_ptr<Engine::Material> SetBreakableType(bool timeBreakable);
    // Moves to the other kind and returns its material.
    std::shared_ptr<Engine::Material> SwitchBreakableType();
    bool timeBreakable() const { return timeBreakable_; }

    const std::shared_ptr<Engine::Material>& breakableMaterial() const { return breakableMaterial_; }
    const std::shared_ptr<Engine::Material>& timeBreakableMaterial() const { return timeBreakableMaterial_; }

private:
    std::shared_ptr<Engine::Material> breakableMaterial_ = Engine::Material::Create({0.86f, 0.62f, 0.36f, 1.0f});
    std::shared_ptr<Engine::Material> timeBreakableMaterial_ = Engine::Material::Create({0.62f, 0.78f, 0.9f, 1.0f});
    bool timeBreakable_ = false;
};

}  // namespace Vantoro::Objects
