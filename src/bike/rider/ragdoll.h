#pragma once
// Decides when the rider crashes and turns it into a ragdoll. Alive, the bones are kinematic and
// one collider ("CharacterCollider") follows the pelvis and carries the rider's contacts. A hard
// contact (impulse above `force`, a light body counting only its mass fraction), a contact held for
// more than a second or a hazard's "Ragdoll" event make the bones simulated bodies that keep the
// rider's speed, detach the rider from the bike and raise "ToRagdoll". The level reset reverses it
// (`ParentBack`, the bike restores its poses, `FromRagdoll`).
#include <vector>

#include "bike/rider/death_sound.h"
#include "core/events/event_subscriptions.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class IK;
class ConfigurableJointIK;

class Ragdoll : public Engine::Component {
public:
    struct RagdollObject {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Ref<Engine::Rigidbody> rigidbody;
        Engine::Ref<Engine::Collider> collider;
        Engine::RigidbodyConstraints constraints = Engine::RigidbodyConstraints::None;
    };

    Ragdoll() : subscriptions_(this) {}
    std::string_view TypeName() const override { return "Ragdoll"; }
    static void DeclareFields(Engine::FieldList<Ragdoll>& f);

    float force = 5.0f;
    Engine::Ref<Engine::SceneObject> Bike;
    Engine::Ref<Engine::Collider> characterCollider;
    Engine::Ref<Engine::Rigidbody> characterRigidbody;
    Engine::Ref<Engine::ConfigurableJoint> characterPelvisJoint;
    std::vector<RagdollObject> ragdollObjects;
    Engine::Ref<Engine::SceneObject> pelvis;
    Engine::Ref<Engine::Rigidbody> pelvisRigidbody;
    std::vector<Engine::Ref<IK>> iks;
    std::vector<Engine::Ref<ConfigurableJointIK>> physicIKs;
    bool ragdoll = false;
    Engine::Ref<Engine::Rigidbody> frame;
    Engine::Ref<Engine::Rigidbody> head;
    Engine::LayerMask ragdollLayerMask = 0;
    float collisionTime = 0.0f;
    Engine::Vec3 velocityBeforeHit{0.0f};
    Rider::DeathSound sound;

    void ToRagdoll();
    void FromRagdoll();
    void ParentBack();
    void FreezeRagdoll();
    void DeathSound(float hitForce);

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void SetupRagdoll();
    void CollectObjects(Engine::Transform& t);
    bool OnRagdollLayer(const Engine::SceneObject& object) const;
    void Crash(float hitForce);
    void FollowPelvis();
    void ChangeCameraTarget(Engine::Transform* target, Engine::Rigidbody* body) const;

    Core::EventSubscriptions subscriptions_;
    Engine::Ref<Engine::SceneObject> cameraTarget_;
};

}  // namespace Vantoro::Gameplay::Rider
