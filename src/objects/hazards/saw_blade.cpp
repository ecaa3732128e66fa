#include "objects/hazards/saw_blade.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "objects/hazards/play_state_check.h"
#include "objects/level_object_settings_saw.h"

namespace Vantoro::Objects {

namespace {
// The index of a one-layer mask, rounded as the mask's base-2 logarithm is.
int LayerNumber(int mask) {
    return mask > 0 ? static_cast<int>(std::nearbyint(std::log2(static_cast<double>(static_cast<unsigned>(mask))))) : 0;
}
}  // namespace

void SawBlade::DeclareFields(Engine::FieldList<SawBlade>& f) {
    f.Field("collideAll", &SawBlade::collideAll, "Mask of the layer that collides with everything");
    f.Field("collidePlayerOnly", &SawBlade::collidePlayerOnly, "Mask of the layer that collides with the player only");
    f.Field("playerLayers", &SawBlade::playerLayers, "The player's layers, the only ones the player-only layer touches");
}

void SawBlade::Awake() {
    settings_ = GetComponent<LevelObjectSettingsSaw>();
    rb_ = GetComponent<Engine::Rigidbody>();
    rbRotate_ = GetComponent<RigidBodyRotate>();
    if (!rbRotate_) Engine::Log::Error("SawBlade::Awake", "{}: no RigidBodyRotate; the saw does not spin", sceneObject().name());
    if (!settings_) Engine::Log::Error("SawBlade::Awake", "{}: no LevelObjectSettingsSaw; the saw keeps its layer", sceneObject().name());
    InitFields();
    IsolatePlayerOnlyLayer();
    // Before the level's setup, where a mover or joint that holds the saw pins it.
    UnpinFromAll();
}

void SawBlade::Start() { ApplyLayer(); }

void SawBlade::InitFields() {
    currentLayer = sceneObject().layer();
    collideAllNumber = LayerNumber(collideAll);
    collidePlayerOnlyNumber = LayerNumber(collidePlayerOnly);
}

void SawBlade::IsolatePlayerOnlyLayer() {
    auto* world = Engine::PhysicsWorld::Of(engine());
    if (!world || collidePlayerOnly <= 0) return;
    // Only what differs: each change of the rules puts every collider of the world back, and every
    // saw of a level asks for the same rules as it wakes.
    for (int layer = 0; layer < Engine::LAYER_COUNT; ++layer) {
        const bool wanted = PlayStateCheck::InMask(playerLayers, layer);
        if (world->GetLayerCollision(collidePlayerOnlyNumber, layer) != wanted)
            world->SetLayerCollision(collidePlayerOnlyNumber, layer, wanted);
    }
}

void SawBlade::ApplyLayer() {
    const auto* settings = settings_.get();
    if (!settings) return;
    const int wanted = settings->collide ? collideAllNumber : collidePlayerOnlyNumber;
    if (wanted == currentLayer) return;
    sceneObject().SetLayerRecursively(wanted);
    currentLayer = wanted;
}

void SawBlade::UnpinFromAll() {
    using C = Engine::RigidbodyConstraints;
    pinned_ = false;
    if (auto* body = rb_.get()) body->SetConstraints(C::FreezePosition | C::FreezeRotationY | C::FreezeRotationZ);
    if (auto* rotate = rbRotate_.get()) rotate->SetEnabled(true);
}

void SawBlade::PinToObject() {
    using C = Engine::RigidbodyConstraints;
    pinned_ = true;
    if (auto* body = rb_.get()) body->SetConstraints(C::FreezePositionX | C::FreezeRotationY | C::FreezeRotationZ);
    if (auto* rotate = rbRotate_.get()) rotate->SetEnabled(false);
}

// The template puts the RigidBodyRotate after the saw, so a speed applied by the settings spins the
// blade in the same step.
void SawBlade::FixedUpdate() {
    ApplyLayer();
    auto* rotate = rbRotate_.get();
    const auto* settings = settings_.get();
    if (rotate && settings) rotate->SetSpeedX(settings->speed);
}

}  // namespace Vantoro::Objects
