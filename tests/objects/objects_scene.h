/*
 * Lets tests run object components frame by frame without a window. Building a scene makes its
 * event manager, play session and log observer the global ones, and its destructor clears them, so
 * only one scene should exist at a time. Tests create objects, move time on with Frames, change
 * state to steer the session, and find in errors what was logged as an error on the way.
 */
#pragma once
// A headless engine with physics and the event bus, and a current play session the tests steer.
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_manager.h"
#include "core/state/play_session_state.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Objects::Testing {

class ObjectsScene {
public:
    ObjectsScene() {
        bus_ = engine.CreateObject("Bus").AddComponent<Core::EventManager>();
        Core::EventManager::SetInstance(bus_);
        bus_->Init();
        Core::PlaySessionState::SetCurrent(&state);
        Engine::Log::SetObserver(&ObjectsScene::Observe, this);
    }
    // Runs before the members are destroyed, so nothing logged while the engine goes down is
    // written to errors through this object.
    ~ObjectsScene() {
        Engine::Log::SetObserver(nullptr, nullptr);
        Core::PlaySessionState::SetCurrent(nullptr);
        Core::EventManager::SetInstance(nullptr);
    }

    // Steps of 1/30 s, so 30 frames make a second; the tests' times rest on this.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 30.0f);
    }

    // An object with children named `handles` (the drag handles) and optionally a falling body.
    Engine::SceneObject& Object(const std::string& name, Engine::Vec3 position, const std::vector<std::string>& handles = {},
                                bool body = false) {
        Engine::SceneObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        for (const auto& handle : handles) {
            Engine::SceneObject& child = engine.CreateChild(handle, object.transform());
            child.transform().SetLocalPosition({0.0f, 2.0f, 3.0f});
        }
        if (body) {
            object.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(1.0f));
            object.AddComponent<Engine::Rigidbody>()->SetMass(1.0f);
        }
        return object;
    }

    std::vector<std::string> errors;
    Core::PlaySessionState state;
    Engine::Engine engine{Engine::EngineConfig{true}};
    // Must stay below engine: members are initialised in the order declared, and the physics world
    // is added to an engine that already exists.
    Engine::PhysicsWorld& world = engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));

private:
    // Static because the log takes a plain function; the scene comes back through self. The line
    // is copied into errors, as a string_view does not own its text.
    static void Observe(Engine::LogLevel level, std::string_view line, void* self) {
        if (level == Engine::LogLevel::Error) static_cast<ObjectsScene*>(self)->errors.emplace_back(line);
    }
    Core::EventManager* bus_ = nullptr;
};

}  // namespace Vantoro::Objects::Testing
