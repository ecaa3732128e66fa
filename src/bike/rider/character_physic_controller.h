#pragma once
// The rider's head and limb poses. Alive, the head sits on a stiff joint, held at its place and
// turning only while the motor pulls backward. As a ragdoll the head looks where the body flies,
// the animation flags tell the limb layers whether the body is moving and whether something is
// ahead of it (the arms go up), and the four limb layers carry the poses the player picks.
#include <array>

#include "core/events/event_subscriptions.h"
#include "engine/animation/animator.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class RiderMotor;

class CharacterPhysicController : public Engine::Component {
public:
    static constexpr int LEGS_UP_LAYER = 1;
    static constexpr int LEGS_DOWN_LAYER = 2;
    static constexpr int ARMS_UP_LAYER = 3;
    static constexpr int ARMS_DOWN_LAYER = 4;

    CharacterPhysicController() : subscriptions_(this) {}
    std::string_view TypeName() const override { return "CharacterPhysicController"; }
    // "collisionCheckDistance", "collisionCheckRadius", "headSpring", "headYZDamper".
    static void DeclareFields(Engine::FieldList<CharacterPhysicController>& f);

    Engine::Ref<Engine::Animator> animatorIK;
    Engine::Ref<Engine::SceneObject> head;
    Engine::Ref<Engine::Rigidbody> headRBody;
    Engine::Ref<Engine::ConfigurableJoint> headJoint;
    Engine::Vec3 headStartPosition{0.0f};
    Engine::Quat headStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::SceneObject> pelvis;
    Engine::Ref<Engine::Rigidbody> pelvisRBody;
    Engine::LayerMask hitLayerMask = Engine::ALL_LAYERS;
    float collisionCheckDistance = 1.0f;
    float collisionCheckRadius = 1.0f;
    Engine::JointDrive xDrive, yzDrive;
    // The head's stiffness while riding, set again on every freeze and unfreeze.
    float headSpring = 100.0f;
    float headYZDamper = 10.0f;

    void SetLegsUp(float weight) { SetLayer(LEGS_UP_LAYER, weight); }
    void SetLegsDown(float weight) { SetLayer(LEGS_DOWN_LAYER, weight); }
    void SetArmsUp(float weight) { SetLayer(ARMS_UP_LAYER, weight); }
    void SetArmsDown(float weight) { SetLayer(ARMS_DOWN_LAYER, weight); }
    void ResetHead();
    void SetHead();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetLayer(int layer, float weight);
    void TurnHeadWithMotor();
    void FollowFlight();
    bool ObstacleAhead(Engine::Vec3 origin, Engine::Vec3 direction) const;
    void SetFlags(bool moving, bool obstacle);

    Core::EventSubscriptions subscriptions_;
    const RiderMotor* motor_ = nullptr;
    mutable std::array<Engine::Ref<Engine::Collider>, 8> overlaps_{};
};

}  // namespace Vantoro::Gameplay::Rider
