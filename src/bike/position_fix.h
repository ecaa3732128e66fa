#pragma once
// Keeps a visual on a moving point: after all frame updates its position is the target's plus an
// offset.
#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Bike {

class PositionFix : public Engine::Component {
public:
    std::string_view TypeName() const override { return "PositionFix"; }
    void ApplyFields(const Engine::TemplateFields& fields) override;

    Engine::Ref<Engine::SceneObject> target;
    Engine::Vec3 posOffset{0.0f};

protected:
    void LateUpdate() override;
};

}  // namespace Vantoro::Gameplay::Bike
