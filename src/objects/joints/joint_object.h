#pragma once
// A joint the author drops over one or two objects (the hinge and the pin share this). At setup it
// looks along the depth axis for what lies under it: with two objects it joins them to each other
// at its own position and then follows them; with one it holds that object to itself. A toggle
// releases it: the joint goes and the joint object switches itself off until the level is rebuilt.
#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/physics/joint.h"
#include "engine/scene/ref.h"
#include "objects/activatable.h"
#include "objects/joints/joint_visual.h"

namespace Vantoro::Engine {
struct RaycastHit;
}

namespace Vantoro::Objects {

class LevelObjectSettingsHideable;

class JointObject : public Activatable {
public:
    // How far behind the surface it holds the visual's origin sits; the visual stands out of it.
    static constexpr float BASE_DIST = 0.6f;

    JointObject() : subscriptions_(this) {}
    // Fields: "visual" (the drawn child; the first renderer's object when not given),
    // "ignoreLayers", "toggleUid".
    static void DeclareFields(Engine::FieldList<JointObject>& f);

    void Setup();
    void Reset();
    void ActivateByToggle() override;

    Engine::Joint* joint() const { return joint_.get(); }
    // The object the joint sits on: this one, or the second object found under it.
    Engine::SceneObject* carrier() const { return carrier_.get(); }
    bool updatePos() const { return updatePos_; }
    const JointVisual& visual() const { return visual_; }

    // Layers (one bit each) whose colliders it never takes hold of.
    int ignoreLayers = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // This kind's joint, added to `carrier` (which has a rigid body).
    virtual Engine::Joint* AddJoint(Engine::SceneObject& carrier) = 0;

private:
    void Join(Engine::SceneObject& carrier, Engine::Rigidbody* held, bool atThisObject);
    void DropJoint();
    void ApplyVisibility();
    bool HiddenInPlay() const;

    Engine::Ref<Engine::SceneObject> visualObject_;
    JointVisual visual_;
    Engine::Ref<LevelObjectSettingsHideable> setting_;
    Engine::Ref<Engine::Joint> joint_;
    Engine::Ref<Engine::SceneObject> carrier_;
    bool updatePos_ = false;
    Core::EventSubscriptions subscriptions_;
};

}  // namespace Vantoro::Objects
