#pragma once
// A fan's airflow: every physics step each simulated body with a collider inside the volume gets
// one velocity change along the volume's up direction, however many of its colliders are inside.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "objects/hazards/hazard_volume.h"

namespace Vantoro::Objects {

class LevelObjectSettingsFanArea;

class WindArea : public HazardVolume {
public:
    std::string_view TypeName() const override { return "WindArea"; }
    static void DeclareFields(Engine::FieldList<WindArea>& f);
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // The push per step: the fan's level setting when the area belongs to a fan, else `force`.
    float EffectiveForce() const;

    float force = 10.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> affectedRigidbodies;
    std::vector<Engine::Ref<Engine::Collider>> affectedColliders;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool StillBlown(const Engine::Collider* collider) const;
    Engine::Ref<LevelObjectSettingsFanArea> fan_;
};

}  // namespace Vantoro::Objects
