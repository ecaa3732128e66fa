#pragma once
// The shape of a fan's airflow, following its height handle ("Top"): the wind volume, its drawing
// and the particles' lifetime all stretch to the handle, never below one metre.
#include "engine/assets/component_fields.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "objects/rebuildable.h"

namespace Vantoro::Objects {

class FanArea : public Engine::Component, public IRebuildable {
public:
    static constexpr float MIN_HEIGHT = 1.0f;
    static constexpr float MIN_LIFETIME = 0.1f;

    std::string_view TypeName() const override { return "FanArea"; }
    static void DeclareFields(Engine::FieldList<FanArea>& f);

    // Rebuilds from where the handle is now.
    void Rebuild() override;
    void Rebuild(Engine::Vec3 topWorldPosition);

    Engine::Ref<Engine::SceneObject> top;
    Engine::Ref<Engine::BoxCollider> windTrigger;
    Engine::Ref<Engine::MeshRenderer> airflow;
    Engine::Ref<Engine::ParticleSystem> windParticles;
    // The handle's height and the particles' lifetime as the template made them.
    float baseDist = 0.0f;
    float baseLifetime = 0.0f;

protected:
    void Awake() override;
};

}  // namespace Vantoro::Objects
