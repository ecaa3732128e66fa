#pragma once
// The one settings component of every placeable object, of the bike root and of the finish: the
// object's identity and placement as the level record stores it, its start pose for resets, the
// switch of its bodies between kinematic and simulated on freeze and gravity test, and the
// conversion to and from its record (`Parse`, `SetData`). Subclasses add their own keys by
// declaring them once in DescribeKeys.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_component.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "level/level_object.h"
#include "objects/settings_keys.h"

namespace Vantoro::Gameplay::Rider {
class Ragdoll;
}

namespace Vantoro::Gameplay::Bike {
class FreezeConstraints;
}

namespace Vantoro::Objects {

class Breakable;
class Snap;

class LevelObjectSettings : public Engine::Component {
public:
    // Objects with gravity sit on this physics layer; plain objects on the default layer 0.
    static constexpr int GRAVITY_LAYER = 3;

    LevelObjectSettings();
    ~LevelObjectSettings() override;
    std::string_view TypeName() const override { return "LevelObjectSettings"; }
    static void DeclareFields(Engine::FieldList<LevelObjectSettings>& f);
    // This object's level keys, declared by its class.
    const SettingsKeys& DeclaredKeys() { return keys(); }

    // Record conversion.
    virtual Level::LevelObject Parse();
    virtual void SetData(const std::optional<Level::SettingsTable>& data);

    // Editor operations.
    virtual void SetSelection(bool selected);
    virtual Engine::Transform* GetDrager();
    virtual LevelObjectSettings* ProcessDragerPos(const Engine::Ray& ray);
    virtual void ProcessDragerUp(const Engine::Ray& ray) {}
    virtual Level::LevelObjectLayer GetLayer() { return Level::LevelObjectLayer::Mid; }
    virtual Level::LevelObjectLayer NextLayer(Level::LevelObjectLayer current) { return Level::LevelObjectLayer::Mid; }
    virtual void SetLayer(Level::LevelObjectLayer layer) {}

    void SetGravity(bool isGravity, bool isSetBike);
    void SetType();
    std::shared_ptr<Engine::Material> SwitchType();
    void SetYRotation(float angle);
    void SwitchYRotation();
    void SetPosionAndRotation(Engine::Vec3 localPosition, Engine::Quat localRotation);
    void UpdateLayer();
    void ResetBike();
    void CheckGravity(bool g, bool resume);
    void ToggleGravity();
    void ResetObject();

    bool CheckSnap() const;
    void EnableSnap();
    void DisableSnap();
    void ShowSnap();
    std::shared_ptr<Engine::Material> GetObjectMaterial() const;
    const std::shared_ptr<Engine::Material>& StartMaterial();

    // Fields, as the level record and the editor know them.
    std::int32_t uid = -1;
    bool bike = false;
    Engine::Ref<Engine::SceneObject> parent;
    Engine::Ref<Engine::RenderComponent> rend;
    Engine::Vec3 startLocalPosition{0.0f};
    Engine::Quat startLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Engine::Ref<Engine::SceneObject>> allChildren;
    std::vector<Engine::Vec3> childrenStartLocalPositions;
    std::vector<Engine::Quat> childrenstartLocalRotation;
    bool rotate = true;
    bool move = true;
    bool delete_ = true;
    bool rotateY = true;
    bool duplicate = true;
    bool useGravity = true;
    bool gravity = false;
    bool useType = false;
    bool useLayer = false;
    Level::ObjectType type = Level::ObjectType::Standard;
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidBodies;
    std::vector<Engine::Ref<Engine::Rigidbody>> continuesDynamicBodies;
    std::shared_ptr<Engine::Material> startMaterial;
    Engine::Ref<Breakable> breakableScript;
    Engine::Ref<Gameplay::Bike::FreezeConstraints> freezeConstraintsScript;
    Engine::Ref<Snap> snapScript;
    float rotationY = 0.0f;
    std::uint32_t ragdollLayerMask = 0;
    std::vector<Engine::Vec3> lastVelocities;
    std::vector<Engine::Vec3> lastAngVelocities;
    bool hasDragerObject = false;
    Engine::Ref<Engine::Rigidbody> rb;
    bool isOnDefaultLayer = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Subclasses declare their keys here, in the order they are stored.
    virtual void DescribeKeys(SettingsKeys& keys) {}
    const SettingsKeys& keys();
    // The drag handle child ("LiftTubeTop", "Top"), found among the descendants; null without one.
    Engine::Transform* FindHandle(std::string_view name) const;
    enum class HandleSpace { World, Relative };
    // A "top" key: the handle's position in world space, or relative to this object, so that a
    // duplicate made at an offset shares a world end point or keeps a relative one.
    void DeclareHandleKey(SettingsKeys& keys, std::string handleName, HandleSpace space);
    // The handle GetDrager answers with; empty for objects without one.
    std::string dragerName_;
    // Geometry that follows a handle rebuilds after a stored handle position was applied.
    void RebuildGeometry();
    // Whether this object's events depend on its flags or are heard unconditionally (the saw).
    virtual bool ListensUnconditionally() const { return false; }

    Core::EventSubscriptions subscriptions_{this};

private:
    void RecordChildren(Engine::Transform& root);
    void RestoreChildren();
    void AddBody(Engine::Rigidbody& body);
    bool IsContinuous(const Engine::Rigidbody& body) const;
    Engine::Transform* CurrentBike() const;
    Gameplay::Rider::Ragdoll* CurrentRagdoll() const;

    std::optional<SettingsKeys> keys_;
};

}  // namespace Vantoro::Objects
