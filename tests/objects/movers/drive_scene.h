#pragma once
// Drive units built from code the way their templates lay them out: the unit at the origin of its
// object, its body on a child ("Carriage" or "Pivot") with a trigger box, the end handle
// "LiftTubeTop"; and planks to carry, with or without gravity.
#include <string>

#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "objects/level_object_settings.h"
#include "objects/level_object_settings_mover_rotator.h"
#include "objects/level_object_settings_rotator.h"
#include "objects/level_object_settings_rotator_full.h"
#include "objects/movers/mover_object.h"
#include "objects/movers/mover_rotator_object.h"
#include "objects/movers/rotator_full_object.h"
#include "objects/movers/rotator_object.h"
#include "objects_scene.h"

namespace Vantoro::Objects::Testing {

enum class UnitKind { Mover, MoverRotator, Rotator, RotatorFull };

class DriveScene : public ObjectsScene {
public:
    // A unit of `kind` at `position` with its handle at `handle` relative to it.
    Engine::SceneObject& Unit(UnitKind kind, Engine::Vec3 position, Engine::Vec3 handle = {0.0f, 4.0f, 0.0f}) {
        Engine::SceneObject& unit = engine.CreateObject(Name(kind));
        unit.transform().SetPosition(position);
        Engine::SceneObject& top = engine.CreateChild("LiftTubeTop", unit.transform());
        top.transform().SetLocalPosition(handle);
        Engine::SceneObject& body = engine.CreateChild(kind == UnitKind::Mover || kind == UnitKind::MoverRotator ? "Carriage" : "Pivot",
                                                       unit.transform());
        auto* trigger = body.AddComponent<Engine::BoxCollider>();
        trigger->SetSize(Engine::Vec3(0.4f));
        trigger->SetTrigger(true);
        body.AddComponent<Engine::Rigidbody>()->SetKinematic(true);
        switch (kind) {
            case UnitKind::Mover:
                unit.AddComponent<LevelObjectSettingsMover>()->useGravity = false;
                unit.AddComponent<MoverObject>()->editObjects.emplace_back(&top);
                break;
            case UnitKind::MoverRotator:
                unit.AddComponent<LevelObjectSettingsMoverRotator>()->useGravity = false;
                unit.AddComponent<MoverRotatorObject>()->editObjects.emplace_back(&top);
                break;
            case UnitKind::Rotator:
                unit.AddComponent<LevelObjectSettingsRotator>()->useGravity = false;
                unit.AddComponent<RotatorObject>()->editObjects.emplace_back(&top);
                break;
            case UnitKind::RotatorFull:
                unit.AddComponent<LevelObjectSettingsRotatorFull>()->useGravity = false;
                unit.AddComponent<RotatorFullObject>();
                break;
        }
        return unit;
    }

    // A 4 m plank along the track, 0.3 m thick, centred at `position`.
    LevelObjectSettings& Plank(Engine::Vec3 position, bool gravity = true, float mass = 2.0f) {
        Engine::SceneObject& plank = engine.CreateObject("Plank");
        plank.transform().SetPosition(position);
        plank.AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.3f, 4.0f});
        auto* body = plank.AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        body->SetKinematic(true);
        auto* settings = plank.AddComponent<LevelObjectSettings>();
        settings->gravity = gravity;
        return *settings;
    }

    // The level's start as the play session runs it: set-up, then the unfreeze.
    void Play() {
        Frames(1);
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }
    // A retry: every object back, then set up again.
    void Rebuild() {
        Core::EventManager::Trigger(Core::Events::RESET_OBJECTS);
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
    }

    static std::string Name(UnitKind kind) {
        switch (kind) {
            case UnitKind::Mover: return "Mover";
            case UnitKind::MoverRotator: return "MoverRotator";
            case UnitKind::Rotator: return "Rotator";
            case UnitKind::RotatorFull: return "RotatorFull";
        }
        return {};
    }
};

}  // namespace Vantoro::Objects::Testing
