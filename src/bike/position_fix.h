#pragma once
// Keeps a visual on a moving point: after all frame updates its position is the target's plus an
// offset.
#include "engine/math/math_types.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Bike {

class PositionFix : public Engine::Component {
public:
    std::string_view TypeName() const override { return "PositionFix"; }
    static void DeclareFields(Engine::FieldList<PositionFix>& f);

    Engine::Ref<Engine::SceneObject> target;
    Engine::Vec3 posOffset{0.0f};

protected:
    void LateUpdate() override;
};

}  // namespace Vantoro::Gameplay::Bike
