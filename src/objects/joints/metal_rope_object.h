#pragma once
// A rigid rope between two ends: its lower end (the object's origin) and its upper end (`top`) are
// each hinged to what lies under them, or to the world where nothing does. The rope's own body is
// the link between them, so what it holds stays within the rope's length of the other end.
#include <string_view>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "engine/assets/component_fields.h"
#include "engine/math/math_types.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/ref.h"
#include "objects/activatable.h"

namespace Vantoro::Objects {

class MetalRopeObject : public Activatable {
public:
    static constexpr float BASE_DIST = 0.6f;
    // Rope ends probe from this world depth, whatever the rope's own.
    static constexpr float PROBE_X = 2.0f;

    MetalRopeObject() : subscriptions_(this) {}
    std::string_view TypeName() const override { return "MetalRopeObject"; }
    // Fields: "top" (the upper end), "tube" (the drawn rope, along its local +y), "front" and
    // "back" (end fittings on the near and far side), "ignoreLayers", "toggleUid".
    static void DeclareFields(Engine::FieldList<MetalRopeObject>& f);

    void Setup();
    void Reset();
    void ActivateByToggle() override;

    Engine::HingeJoint* hingeBot() const { return hingeBot_.get(); }
    Engine::HingeJoint* hingeTop() const { return hingeTop_.get(); }
    Engine::Transform* top() const;
    bool updatePos() const { return updatePos_; }

    // Layers (one bit each) whose colliders it never takes hold of.
    int ignoreLayers = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::HingeJoint* AddHinge(Engine::Vec3 anchor, Engine::Rigidbody* held);
    void PlaceFittings(float depth);
    void AimTube();
    void DropJoints();

    Engine::Ref<Engine::SceneObject> top_;
    Engine::Ref<Engine::SceneObject> tube_;
    std::vector<Engine::Ref<Engine::SceneObject>> front_;
    std::vector<Engine::Ref<Engine::SceneObject>> back_;
    Engine::Vec3 topStartLocalPosition_{0.0f};
    Engine::Ref<Engine::HingeJoint> hingeBot_;
    Engine::Ref<Engine::HingeJoint> hingeTop_;
    bool updatePos_ = false;
    Core::EventSubscriptions subscriptions_;
};

}  // namespace Vantoro::Objects
