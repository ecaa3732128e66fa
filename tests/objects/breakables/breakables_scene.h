#pragma once
// A headless engine with physics, the shipped assets, the event bus, the shipped effect pools and
// a play session the tests steer: the breakables' templates are instantiated as the level builds them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/pools/pools.h"
#include "core/startup.h"
#include "core/state/play_session_state.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "objects/level_object_settings.h"

namespace Vantoro::Objects::Testing {

class BreakablesScene {
public:
    static constexpr float FRAME = 1.0f / 30.0f;

    BreakablesScene() {
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        EXPECT_TRUE(Core::Startup::CreatePersistentRoot(engine));
        Core::PlaySessionState::SetCurrent(&state);
        Engine::Log::SetObserver(&BreakablesScene::Observe, this);
        // As the play and editor scenes hold them: one Pools with the breakables' lists among its children.
        const nlohmann::json node = {{"name", "Pools"},
                                     {"components", {{{"type", "Pools"}}}},
                                     {"children", {{{"template", "Scenes/Common/EffectPools"}}}}};
        auto* root = Engine::TemplateLibrary::Global().InstantiateNode(engine, node, "test", nullptr, nullptr);
        pools = root ? &root->transform().children().front()->sceneObject() : nullptr;
        EXPECT_NE(Core::Pools::instance(), nullptr);
        Core::EventManager::Listen(Core::Events::RAGDOLL, this, [this] { ++ragdollEvents; });
    }
    ~BreakablesScene() {
        Core::EventManager::Unlisten(Core::Events::RAGDOLL, this);
        Engine::Log::SetObserver(nullptr, nullptr);
        Core::PlaySessionState::SetCurrent(nullptr);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

    // A shipped template placed in the level and switched to play as the builder does.
    Engine::SceneObject& Place(const std::string& path, Engine::Vec3 position, Level::ObjectType type = Level::ObjectType::Standard) {
        auto* object = Engine::TemplateLibrary::Global().Instantiate(engine, path);
        EXPECT_NE(object, nullptr) << path;
        object->transform().SetPosition(position);
        if (auto* settings = object->GetComponent<LevelObjectSettings>()) {
            settings->SetPosionAndRotation(position, object->transform().localRotation());
            if (type != Level::ObjectType::Standard) settings->type = type;
            settings->SetType();
        }
        return *object;
    }

    // A free body (no gravity, so only a blast moves it) of 1 kg on a layer.
    Engine::Rigidbody& Body(const std::string& name, Engine::Vec3 position, int layer, float mass = 1.0f) {
        Engine::SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(0.4f));
        auto* body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return *body;
    }

    bool Logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;
    int ragdollEvents = 0;
    Core::PlaySessionState state;
    Engine::Engine engine{Engine::EngineConfig{true}};
    Engine::PhysicsWorld& world = engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));
    Engine::SceneObject* pools = nullptr;

private:
    static void Observe(Engine::LogLevel level, std::string_view line, void* self) {
        if (level == Engine::LogLevel::Error) static_cast<BreakablesScene*>(self)->errors.emplace_back(line);
    }
};

}  // namespace Vantoro::Objects::Testing
