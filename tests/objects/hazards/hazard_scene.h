#pragma once
// A headless world with physics, the event bus, every game component and a play session the tests
// steer; hazards come from their shipped templates. The "rider" is a ball on the rider's layer, the
// crate a box on the default layer. It counts the crashes the hazards ask for (each leaves the rider
// dead, as the play session records it) and the boosts they give.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/core_components.h"
#include "core/events/event_names.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/physics/sphere_collider.h"
#include "objects_scene.h"

namespace Vantoro::Objects::Testing {

class HazardScene : public ObjectsScene {
public:
    static constexpr float STEP = 1.0f / 60.0f;
    static constexpr int RIDER_LAYER = 9;
    static constexpr int BONE_LAYER = 10;

    HazardScene() {
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        // What the rider and the play session make of a crash: the rider is dead until the next reset.
        Core::EventManager::Listen(Core::Events::RAGDOLL, this, [this] {
            ++ragdolls;
            state.dead = true;
        });
        Core::EventManager::ListenFloat2(Core::Events::BOOST, this, [this](float t, float f) { boosts.emplace_back(t, f); });
    }

    Engine::SceneObject& Place(const std::string& name, Engine::Vec3 position) {
        Engine::SceneObject* object = Engine::TemplateLibrary::Global().Instantiate(
            engine, "Objects/Hazards/" + name, position, Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (!object) throw std::runtime_error("no template " + name);
        return *object;
    }

    // Play starts: what the first throttle does to every object with gravity, once the level stands.
    void Unfreeze() {
        Steps(1);
        state.freezed = false;
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    }

    Engine::Rigidbody& Ball(const std::string& name, int layer, Engine::Vec3 position, Engine::Vec3 velocity = {}, bool kinematic = false,
                            float radius = 0.3f) {
        Engine::SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        auto* body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(1.0f);
        body->SetKinematic(kinematic);
        if (!kinematic) body->SetVelocity(velocity);
        return *body;
    }
    Engine::Rigidbody& Rider(Engine::Vec3 position, Engine::Vec3 velocity = {}, bool kinematic = false) {
        return Ball("Rider", RIDER_LAYER, position, velocity, kinematic);
    }
    Engine::Rigidbody& Crate(Engine::Vec3 position, Engine::Vec3 velocity = {}) {
        Engine::SceneObject& object = engine.CreateObject("Crate");
        object.transform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(0.6f));
        auto* body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(1.0f);
        body->SetVelocity(velocity);
        return *body;
    }

    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(STEP);
    }

    int ragdolls = 0;
    std::vector<std::pair<float, float>> boosts;
};

}  // namespace Vantoro::Objects::Testing
