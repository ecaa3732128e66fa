#pragma once
// Pieces for the joint tests, built in code on the shared objects scene: boxes that are static,
// held in place or falling (kept in the y-z plane like level objects), and joint objects with a
// drawn child, set up and reset through the same events a level raises.
#include <stdexcept>
#include <string>

#include "core/core_components.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "objects_scene.h"

namespace Vantoro::Objects::Testing {

enum class Body { Static, Kinematic, Falling };

class JointsScene : public ObjectsScene {
public:
    JointsScene() {
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
    }

    // A shipped catalogue piece ("Objects/Joints/MetalRope") placed at `position`.
    Engine::SceneObject& Piece(const std::string& path, Engine::Vec3 position, Engine::Quat rotation = {1, 0, 0, 0}) {
        Engine::SceneObject* piece = Engine::TemplateLibrary::Global().Instantiate(engine, path, position, rotation);
        if (!piece) throw std::runtime_error("no template " + path);
        return *piece;
    }
    // Play unfreezes: every piece with gravity starts to fall.
    void Unfreeze() {
        state.freezed = false;
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    }
    // A box of `size` centred on `centre`.
    Engine::SceneObject& Box(const std::string& name, Engine::Vec3 centre, Engine::Vec3 size, Body body) {
        Engine::SceneObject& box = engine.CreateObject(name);
        box.transform().SetPosition(centre);
        box.AddComponent<Engine::BoxCollider>()->SetSize(size);
        if (body != Body::Static) AddBody(box, body == Body::Kinematic);
        return box;
    }
    // One body whose colliders are children at the given centres (local), each of `size`.
    Engine::SceneObject& Compound(const std::string& name, Engine::Vec3 position, std::initializer_list<Engine::Vec3> parts,
                                  Engine::Vec3 size) {
        Engine::SceneObject& root = engine.CreateObject(name);
        root.transform().SetPosition(position);
        for (Engine::Vec3 part : parts) {
            Engine::SceneObject& child = engine.CreateChild("Part", root.transform());
            child.transform().SetLocalPosition(part);
            child.AddComponent<Engine::BoxCollider>()->SetSize(size);
        }
        AddBody(root, false);
        return root;
    }
    // A joint object of type T at `position`: a kinematic body with a trigger pick volume and a
    // drawn child "Visual" at `visualX` in front of its origin.
    template <class T>
    T& Joint(const std::string& name, Engine::Vec3 position, float visualX = 0.9f) {
        Engine::SceneObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        AddBody(object, true);
        auto* pick = object.AddComponent<Engine::SphereCollider>();
        pick->SetRadius(0.35f);
        pick->SetTrigger(true);
        Engine::SceneObject& visual = engine.CreateChild("Visual", object.transform());
        visual.transform().SetLocalPosition({visualX, 0.0f, 0.0f});
        visual.AddComponent<Engine::MeshRenderer>();
        return *object.AddComponent<T>();
    }

    static void Setup() { Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS); }
    static void Reset() { Core::EventManager::Trigger(Core::Events::RESET_OBJECTS); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }

private:
    static void AddBody(Engine::SceneObject& object, bool kinematic) {
        auto* body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(2.0f);
        body->SetKinematic(kinematic);
        body->SetConstraints(Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezeRotationY |
                             Engine::RigidbodyConstraints::FreezeRotationZ);
    }
};

}  // namespace Vantoro::Objects::Testing
