#pragma once
// A charge that goes off when hit hard enough or when its toggle fires. In its player-only form it
// ignores everything but the player's touch, and its blast always throws the rider off.
#include "objects/breakables/explosive_charge.h"

namespace Vantoro::Objects {

class Explosive : public ExplosiveCharge {
public:
    std::string_view TypeName() const override { return "Explosive"; }
    static void DeclareFields(Engine::FieldList<Explosive>& f);

    float detonateForce = 8.0f;
    float explosionPower = 40.0f;
    bool ragdollOnPlayerMask = false;

    void Explosion() override;
    // What a contact does, given its relative speed and the other side.
    void Hit(float relativeSpeed, const Engine::SceneObject& other, const Engine::Rigidbody* otherBody);
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Vantoro::Objects
