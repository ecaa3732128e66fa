#pragma once
// Pins a level object's chosen position and rotation axes every physics step, and turns the
// object's children about the vertical axis in animated quarter turns (the editor's rotate button).
#include <vector>

#include "engine/math/math_types.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Engine {
class Rigidbody;
}

namespace Vantoro::Gameplay::Bike {

class FreezeConstraints : public Engine::Component {
public:
    static constexpr float TURN_TIME = 0.5f;

    std::string_view TypeName() const override { return "FreezeConstraints"; }
    static void DeclareFields(Engine::FieldList<FreezeConstraints>& f);

    bool xPosition = true;
    bool yPosition = false;
    bool zPosition = false;
    Engine::Vec3 startPos{0.0f};
    bool xRotation = false;
    bool yRotation = false;
    bool zRotation = false;
    std::vector<Engine::Ref<Engine::SceneObject>> rotateChildren;
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::RoutineId rotateYRoutine{};
    Engine::Quat deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vec3 addRotation{0.0f};
    float lastYAngle = 0.0f;

    void SetYRotation(float angle);
    // Starts the next quarter turn and returns the angle it turns to.
    float RotateY();
    // The pinned rotation for a body now at `rotation`.
    Engine::Quat Constrained(Engine::Quat rotation) const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Routine Turn();
    void RotateChildrenLocal();
};

}  // namespace Vantoro::Gameplay::Bike
