#pragma once
// The handlebar follows the front fork's rotation every physics step.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Bike {

class SteerWheel : public Engine::Component {
public:
    std::string_view TypeName() const override { return "SteerWheel"; }
    static void DeclareFields(Engine::FieldList<SteerWheel>& f);

    Engine::Ref<Engine::SceneObject> frontFork;

protected:
    void FixedUpdate() override;
};

}  // namespace Vantoro::Gameplay::Bike
