#pragma once
// A bike wheel's contact reporter. Every physics step it touches anything it reads as on the
// ground; the rear wheel also keeps the direction along the ground under it (its "WheelDir" child
// looks that way), which the motor pushes along and measures speed in.
#include "engine/math/math_types.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "core/events/event_subscriptions.h"

namespace Vantoro::Engine {
class Collider;
class Rigidbody;
}  // namespace Vantoro::Engine

namespace Vantoro::Gameplay::Bike {

class Wheel : public Engine::Component {
public:
    static constexpr const char* WHEEL_DIR = "WheelDir";

    Wheel();
    std::string_view TypeName() const override { return "Wheel"; }
    static void DeclareFields(Engine::FieldList<Wheel>& f);

    bool front = false;
    bool onTheGround = false;
    Engine::Vec3 groundNormal{0.0f, 1.0f, 0.0f};
    Engine::Vec3 groundContact{0.0f};
    Engine::Vec3 wheelDirection{0.0f, 0.0f, 1.0f};
    Engine::Ref<Engine::SceneObject> groundTransform;
    Engine::Ref<Engine::SceneObject> posFix;
    Engine::Vec3 posOffset{0.0f};
    bool isFixPos = true;
    Engine::Ref<Engine::SceneObject> visualWheel;
    Engine::Ref<Engine::Collider> coll;
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<Engine::SceneObject> wheelDir;

    void ResetWheel();
    // The transform whose forward is the direction along the ground (the wheel itself for a front wheel).
    Engine::Transform& groundFrame() const;

    void OnCollisionEnter(const Engine::Collision& collision) override { Touch(collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { Touch(collision); }
    void OnCollisionExit(const Engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Touch(const Engine::Collision& collision);
    Core::EventSubscriptions events_;
};

}  // namespace Vantoro::Gameplay::Bike
