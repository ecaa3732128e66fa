#pragma once
// The point the camera follows: part of the way from the frame to the rider, after all updates.
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Bike {

class BikeCameraTarget : public Engine::Component {
public:
    std::string_view TypeName() const override { return "BikeCameraTarget"; }
    static void DeclareFields(Engine::FieldList<BikeCameraTarget>& f);

    Engine::Ref<Engine::SceneObject> bikeFrame;
    Engine::Ref<Engine::SceneObject> character;
    float frameToChar = 0.5f;

protected:
    void LateUpdate() override;
};

}  // namespace Vantoro::Gameplay::Bike
