#pragma once
// What the barrel charge and the TNT box share: detonating (fire from the pool, the blast sound,
// the blast itself, the charge parked and made inert until the level is rebuilt), the camera shake,
// and the push one body gets from a blast. What the blast reaches and how hard is each one's own.
#include <span>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_component.h"
#include "objects/activatable.h"

namespace Vantoro::Objects {

class ExplosiveCharge : public Activatable {
public:
    // The rider within this distance feels the blast in the camera.
    static constexpr float SHAKE_DISTANCE = 5.0f;
    static constexpr float SHAKE_PER_METRE = 0.1f;
    static constexpr float UPWARDS_MODIFIER = 0.3f;
    // The rider's ragdoll parts take this share of a blast.
    static constexpr float RAGDOLL_SHARE = 0.1f;

    ExplosiveCharge() : subscriptions_(this) {}
    static void DeclareFields(Engine::FieldList<ExplosiveCharge>& f);

    float explosionFalloff = 5.0f;
    std::string sound = "Explosion";
    Engine::LayerMask layerMaskTargets = Engine::ALL_LAYERS;
    // The player's layers: the bike, the rider, the ragdoll's bones.
    Engine::LayerMask layerMask = (1u << 8) | (1u << 9) | (1u << 10);
    Engine::LayerMask ragdollLayerMask = 1u << 10;
    bool exploaded = false;
    Engine::Ref<Engine::RenderComponent> rend;
    Engine::Ref<Engine::Rigidbody> rigid;

    void Detonate();
    virtual void Explosion() = 0;
    void ResetExplosive();
    void ActivateByToggle() override { Detonate(); }
    // Gone off this run and waiting, parked, for the rebuild.
    bool spent() const { return spent_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Events a charge listens to beyond "RebuildLevel".
    virtual void ListenToMore(Core::EventSubscriptions&) {}

    void ShakeCamera() const;
    // The colliders within the blast radius on the target layers (the shared buffer: read at once).
    std::span<Engine::Ref<Engine::Collider>> CollidersInRange() const;
    // Stops the body, then pushes it away from the charge for one physics step: the settings' powers
    // (1000 for the TNT) are forces, so a crate is thrown, not fired.
    void Push(Engine::Rigidbody& body, float power) const;
    bool IsOwn(const Engine::Collider& collider) const;

private:
    void ExploadedReturn();
    void SetCollidersEnabled(bool on);

    Core::EventSubscriptions subscriptions_;
    std::vector<Engine::Ref<Engine::Collider>> colliders_;
    // The end of the frame it went off in: the charge becomes inert then.
    bool returnPending_ = false;
    bool spent_ = false;
};

}  // namespace Vantoro::Objects
