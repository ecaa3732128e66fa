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
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Objects::Testing {

class HazardScene {
public:
    static constexpr float STEP = 1.0f / 60.0f;
    static constexpr int RIDER_LAYER = 9;
    static constexpr int BONE_LAYER = 10;

    HazardScene() {
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        bus_ = engine.CreateObject("Bus").AddComponent<Core::EventManager>();
        Core::EventManager::SetInstance(bus_);
        bus_->Init();
        Core::PlaySessionState::SetCurrent(&state);
        // What the rider and the play session make of a crash: the rider is dead until the next reset.
        Core::EventManager::Listen(Core::Events::RAGDOLL, this, [this] {
            ++ragdolls;
            state.dead = true;
        });
        Core::EventManager::ListenFloat2(Core::Events::BOOST, this, [this](float t, float f) { boosts.emplace_back(t, f); });
        Engine::Log::SetObserver(&HazardScene::Observe, this);
    }
    ~HazardScene() {
        Engine::Log::SetObserver(nullptr, nullptr);
        Core::PlaySessionState::SetCurrent(nullptr);
        Core::EventManager::SetInstance(nullptr);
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
    std::vector<std::string> errors;
    Core::PlaySessionState state;
    Engine::Engine engine{Engine::EngineConfig{true}};
    Engine::PhysicsWorld& world = engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));

private:
    static void Observe(Engine::LogLevel level, std::string_view line, void* self) {
        if (level == Engine::LogLevel::Error) static_cast<HazardScene*>(self)->errors.emplace_back(line);
    }
    Core::EventManager* bus_ = nullptr;
};

}  // namespace Vantoro::Objects::Testing
