#pragma once
// The ragdoll of a second, remotely driven rider: it only switches between riding and thrown when
// told to, with the velocity it is given, and back to the poses it recorded at creation.
#include <vector>

#include "bike/rider/death_sound.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Vantoro::Gameplay::Rider {

class NetworkRagdoll : public Engine::Component {
public:
    struct Part {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Vec3 localPosition{0.0f};
        Engine::Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Engine::Ref<Engine::Rigidbody> rigidbody;
        Engine::Ref<Engine::Collider> collider;
        Engine::RigidbodyConstraints constraints = Engine::RigidbodyConstraints::None;
    };

    std::string_view TypeName() const override { return "NetworkRagdoll"; }
    static void DeclareFields(Engine::FieldList<NetworkRagdoll>& f);

    Engine::LayerMask ragdollLayerMask = 0;
    Rider::DeathSound sound;
    std::vector<Part> parts;
    Engine::Ref<Engine::SceneObject> character;
    Engine::Ref<Engine::SceneObject> bike;

    void ToRagdoll(Engine::Vec3 velocity);
    void FromRagdoll();

protected:
    void Awake() override;

private:
    void Collect(Engine::Transform& t);
    void SetChainsEnabled(bool enabled);
};

}  // namespace Vantoro::Gameplay::Rider
