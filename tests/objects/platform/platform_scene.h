#pragma once
// A headless engine with physics and the platform components, and templates for the parts.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/template_library.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/engine.h"
#include "objects/platform/register_platform_components.h"

namespace Vantoro::Objects::Testing {

class PlatformScene {
public:
    PlatformScene() : world_(engine_.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine_))) {
        Engine::RegisterPhysicsComponents(Engine::ComponentRegistry::Global());
        Engine::RegisterRenderComponents(Engine::ComponentRegistry::Global());
        RegisterPlatformComponents(Engine::ComponentRegistry::Global());
        // One segment of an arc's collider chain: its top face at the origin, hanging below it.
        Add("Test/ArcSegment", R"({"name": "Segment", "components": [
            {"type": "BoxCollider", "fields": {"size": [1.2, 0.312, 1], "center": [0, -0.156, 0]}}]})");
    }

    void Add(const std::string& path, const char* json) {
        Engine::TemplateLibrary::Global().Add(path, nlohmann::json::parse(json));
    }
    Engine::SceneObject* Place(const std::string& path) { return Engine::TemplateLibrary::Global().Instantiate(engine_, path); }
    void Step() { engine_.Tick(Engine::Time::DEFAULT_FIXED_DELTA_TIME); }

    Engine::Engine& engine() { return engine_; }
    Engine::PhysicsWorld& world() { return world_; }

private:
    Engine::Engine engine_{Engine::EngineConfig{true}};
    Engine::PhysicsWorld& world_;
};

}  // namespace Vantoro::Objects::Testing
