#pragma once
// Pins a level object's position and rotation axes while it is simulated, and turns its visual
// children about the vertical axis in quarter turns (the editor's turn button).
#include <string_view>
#include <vector>

#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Vantoro::Objects {

class FreezeConstraints : public Engine::Component {
public:
    static constexpr float TURN_DURATION = 0.5f;

    std::string_view TypeName() const override { return "FreezeConstraints"; }
    static void DeclareFields(Engine::FieldList<FreezeConstraints>& f);

    void SetYRotation(float angle);
    // Starts a further quarter turn and returns the angle it ends at (0 after a full turn, never 360).
    float RotateY();
    Engine::Vec3 addRotation() const { return addRotation_; }

    bool xPosition = true;
    bool yPosition = false;
    bool zPosition = false;
    bool xRotation = false;
    bool yRotation = false;
    bool zRotation = false;
    std::vector<Engine::Ref<Engine::SceneObject>> rotateChildren;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Routine Turn();
    void ApplyToChildren();

    Engine::Vec3 startPos_{0.0f};
    Engine::Ref<Engine::Rigidbody> rigid_;
    Engine::RoutineId turn_ = 0;
    Engine::Vec3 addRotation_{0.0f};
    float lastYAngle_ = 0.0f;
};

}  // namespace Vantoro::Objects
