#pragma once
// Glass and wood that break in play. A Breakable cracks under a medium impact and shatters under a
// hard one; a TimeBreakable starts counting down when the rider first touches it and shatters when
// the time is up (the countdown pauses while play is frozen). A shattered object is never
// destroyed: chips and pieces take its place, it is parked out of sight and switched off, and the
// level's rebuild brings it back.
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "engine/math/math_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_component.h"
#include "objects/breakable_look.h"

namespace Vantoro::Frontend {
class OnImpactSound;
}

namespace Vantoro::Objects {

class Breakable : public BreakableLook {
public:
    // Where broken and exploded objects wait for the next rebuild.
    static constexpr Engine::Vec3 PARKED_POSITION{0.0f, -100.0f, 0.0f};

    Breakable() : subscriptions_(this) {}
    std::string_view TypeName() const override { return "Breakable"; }
    static void DeclareFields(Engine::FieldList<Breakable>& f);

    std::string crackSound = "GlassCrack";
    std::string breakSound = "GlassBreak";
    std::shared_ptr<Engine::Material> crackedMaterial = Engine::Material::Create({0.8f, 0.8f, 0.8f, 1.0f});
    std::shared_ptr<Engine::Material> timeBreakMaterial = Engine::Material::Create({0.9f, 0.45f, 0.3f, 1.0f});
    // Template path of the pieces that take the object's place; empty for none.
    std::string brokenObjectTemplate;
    Engine::Vec3 brokenObjectRotationFix{90.0f, 0.0f, 0.0f};
    bool keepVelocity = false;
    float breakForce = 10.0f;
    float timeToBreak = 2.0f;
    float timeLeft = 0.0f;
    bool isTimerSet = false;
    bool isCracked = false;
    // Layers whose touch starts the countdown: the bike and the rider.
    Engine::LayerMask layerMask = (1u << 8) | (1u << 9) | (1u << 10);
    Engine::Ref<Engine::RenderComponent> rend;
    Engine::Ref<Engine::Rigidbody> rigid;
    std::vector<Engine::Ref<Engine::Collider>> colliders;

    // The TimeBreakable kind: set through the settings' type (SetBreakableType).
    bool breakOnTime() const { return timeBreakable(); }
    void Break();
    void ResetBreakable();
    void Freeze();
    // Starts (or restarts) the countdown with `wait` seconds to go.
    void WaitTime(float wait);
    bool countdownRunning() const { return countdownRunning_; }
    // Shattered this run and waiting, parked, for the rebuild.
    bool broken() const { return broken_; }
    // The pieces of the last shatter (null before the first).
    Engine::SceneObject* pieces() const { return pieces_.get(); }

    // What a contact does, given its relative speed and the other side; public so the rules can be
    // read and tested without staging a physics contact.
    void Hit(float relativeSpeed, const Engine::SceneObject& other, const Engine::Rigidbody* otherBody, bool otherIsTrigger);

    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    static bool InPlay();
    // Whole again for the next run, also when the rebuild comes before it was switched off.
    void Restore();
    void SetLook(const std::shared_ptr<Engine::Material>& material);
    void Crack();
    void PlaySound(const std::string& name) const;
    void ThrowChips() const;
    void PlacePieces();
    void SetCollidersEnabled(bool on);
    Engine::RenderComponent* Renderer();

    Core::EventSubscriptions subscriptions_;
    Engine::Ref<Frontend::OnImpactSound> impactSound_;
    struct PiecePose {
        Engine::Vec3 position;
        Engine::Quat rotation;
    };
    Engine::Ref<Engine::SceneObject> pieces_;
    // Each piece's place in the set, so a reused set starts whole again.
    std::vector<PiecePose> piecePoses_;
    bool countdownRunning_ = false;
    bool broken_ = false;
    // The frame after which the parked object switches itself off.
    std::int64_t deactivateAfterFrame_ = -1;
};

}  // namespace Vantoro::Objects
