#pragma once
// A saw blade spinning in place. Its level settings (LevelObjectSettingsSaw on the same object) give
// the spin about its x axis, which the saw hands to its RigidBodyRotate, and whether it collides
// with everything or with the player only; the player-only layer is the saw's own, so the saw sets
// that layer's row of the collision matrix. A mover or joint that takes hold of the saw pins it: it
// then moves with its holder and its RigidBodyRotate is switched off.
#include "engine/assets/component_fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "objects/hazards/rigid_body_rotate.h"

namespace Vantoro::Objects {

class LevelObjectSettingsSaw;

class SawBlade : public Engine::Component {
public:
    std::string_view TypeName() const override { return "SawBlade"; }
    static void DeclareFields(Engine::FieldList<SawBlade>& f);

    // Fixed in place, turning about x only, spun by its RigidBodyRotate.
    void UnpinFromAll();
    // Held by something else: free to move in the play plane, no longer spun by itself.
    void PinToObject();
    bool pinned() const { return pinned_; }

    // Layer masks of one layer each, and the player's layers (what the player-only layer touches).
    int collideAll = 0;
    int collidePlayerOnly = 0;
    int playerLayers = 0;
    int currentLayer = -1;
    int collideAllNumber = 0;
    int collidePlayerOnlyNumber = 0;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void InitFields();
    void ApplyLayer();
    void IsolatePlayerOnlyLayer();
    Engine::Ref<LevelObjectSettingsSaw> settings_;
    Engine::Ref<Engine::Rigidbody> rb_;
    Engine::Ref<RigidBodyRotate> rbRotate_;
    bool pinned_ = false;
};

}  // namespace Vantoro::Objects
