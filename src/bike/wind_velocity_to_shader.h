#pragma once
// Hands a body's motion to its material as "_WindDir" (velocity and speed), so flags and foliage
// on moving parts bend with the ride.
#include "engine/math/math_types.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class RenderComponent;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Bike {

class WindVelocityToShader : public Engine::Component {
public:
    std::string_view TypeName() const override { return "WindVelocityToShader"; }
    // Fields: "renderer" (whose own material is written; the object's renderer when absent), "rigid".
    static void DeclareFields(Engine::FieldList<WindVelocityToShader>& f);

    Engine::Ref<Engine::RenderComponent> material;
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Vec4 windDir{0.0f};

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Vantoro::Gameplay::Bike
