#pragma once
// A toggle with its "off" and "on" looks, a rider body that can ride into it, and targets that
// remember how often they were started, with the level's list of activatables handed down.
#include <string>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "objects/level_activatables.h"
#include "objects/level_object_settings_toggle.h"
#include "objects/toggles/toggle_script.h"
#include "objects_scene.h"

namespace Vantoro::Objects::Testing {

class CountingTarget : public Activatable {
public:
    void ActivateByToggle() override { ++activations; }
    int activations = 0;
};

class ToggleScene : public ObjectsScene {
public:
    static constexpr int RIDER_LAYER = 8;

    ToggleScene() { LevelActivatables::SetCurrent(&activatables); }
    ~ToggleScene() { LevelActivatables::SetCurrent(nullptr); }

    ToggleScript& Toggle(std::int32_t uid, Engine::Vec3 position) {
        Engine::SceneObject& object = engine.CreateObject("Toggle");
        object.transform().SetPosition(position);
        auto* trigger = object.AddComponent<Engine::BoxCollider>();
        trigger->SetSize({1.0f, 2.0f, 1.0f});
        trigger->SetTrigger(true);
        object.AddComponent<LevelObjectSettingsToggle>()->uid = uid;
        Engine::SceneObject& off = engine.CreateChild("Off", object.transform());
        Engine::SceneObject& on = engine.CreateChild("On", object.transform());
        engine.CreateChild(LevelObjectSettingsToggle::HANDLE_NAME, object.transform());
        auto* toggle = object.AddComponent<ToggleScript>();
        toggle->layerMask = 1 << RIDER_LAYER;
        toggle->whenDeactivated = &off;
        toggle->whenActivated = &on;
        return *toggle;
    }

    // A level object that a toggle can start, listed as the level host lists them.
    CountingTarget& Target(std::int32_t uid, Engine::Vec3 position) {
        Engine::SceneObject& object = engine.CreateObject("Target");
        object.transform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(1.0f));
        object.AddComponent<LevelObjectSettings>()->uid = uid;
        auto* target = object.AddComponent<CountingTarget>();
        activatables.emplace_back(target);
        return *target;
    }

    // A body on `layer` that falls through the toggle's volume at `position`.
    Engine::SceneObject& Rider(Engine::Vec3 position, int layer = RIDER_LAYER) {
        Engine::SceneObject& rider = engine.CreateObject("Rider");
        rider.SetLayer(layer);
        rider.transform().SetPosition(position);
        rider.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(0.4f));
        rider.AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        return rider;
    }

    static LevelObjectSettingsToggle& Settings(ToggleScript& toggle) {
        return *toggle.GetComponent<LevelObjectSettingsToggle>();
    }

    LevelActivatables::List activatables;
};

}  // namespace Vantoro::Objects::Testing
