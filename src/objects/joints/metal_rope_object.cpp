/*
 * Links two things through the rope's own body, with one hinge at each end. The set-up event
 * probes under both ends, places the fittings and adds the hinges; each Update then moves the
 * upper end to the point its hinge holds and turns the tube towards it. The follow flag is set
 * after both hinges are made and cleared whenever they are dropped. Reset and the toggle drop them
 * and return the upper end to the place Awake recorded.
 */
#include "objects/joints/metal_rope_object.h"

#include <cmath>

#include "core/events/event_names.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/joints/joint_probe.h"
#include "objects/joints/joint_release.h"

namespace Vantoro::Objects {
namespace {

using Objects = std::vector<Engine::Ref<Engine::SceneObject>>;

// Replaces the whole list and turns the plain pointers into refs, which are tested before each
// use.
void AssignObjects(Objects& out, const std::vector<Engine::SceneObject*>& in) { out.assign(in.begin(), in.end()); }

}  // namespace

void MetalRopeObject::DeclareFields(Engine::FieldList<MetalRopeObject>& f) {
    f.Include(&Activatable::DeclareFields);
    f.Field("top", &MetalRopeObject::top_, "The rope's upper end");
    f.Field("tube", &MetalRopeObject::tube_, "The drawn rope, pointing along its local +y from the lower end");
    f.WriteOnly<std::vector<Engine::SceneObject*>>(
        "front", [](MetalRopeObject& r, const std::vector<Engine::SceneObject*>& v) { AssignObjects(r.front_, v); },
        "End fittings on the near side");
    f.WriteOnly<std::vector<Engine::SceneObject*>>(
        "back", [](MetalRopeObject& r, const std::vector<Engine::SceneObject*>& v) { AssignObjects(r.back_, v); },
        "End fittings on the far side");
    f.Field("ignoreLayers", &MetalRopeObject::ignoreLayers, "Layers (one bit each) it never takes hold of: the player's");
}

Engine::Transform* MetalRopeObject::top() const { return top_ ? &top_->transform() : nullptr; }

void MetalRopeObject::Awake() {
    if (Engine::Transform* t = top()) topStartLocalPosition_ = t->localPosition();
}

void MetalRopeObject::OnEnable() {
    subscriptions_.Listen(Core::Events::RESET_OBJECTS, [this] { Reset(); });
    subscriptions_.Listen(Core::Events::SETUP_OBJECTS, [this] { Setup(); });
}

void MetalRopeObject::OnDisable() { subscriptions_.StopAll(); }

void MetalRopeObject::Setup() {
    // Hinges from an earlier set-up go first, so repeated set-up events never stack joints on the
    // rope.
    DropJoints();
    sceneObject().SetActive(true);
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::Of(engine());
    Engine::Transform* upperEnd = top();
    if (!world || !upperEnd) return;
    const auto ignored = static_cast<Engine::LayerMask>(ignoreLayers);
    const auto lower = JointProbe::Nearest(*world, PROBE_X, transform().position(), ignored);
    const auto upper = JointProbe::Nearest(*world, PROBE_X, upperEnd->position(), ignored);
    // The larger distance, meaning the deeper surface, decides for both ends, and an end with no
    // hit counts as 0. Hits at 1.2 and 1.5 give 1.5, so the fittings get 2.0 - 1.5 - 0.6 = -0.1.
    float depth = lower ? lower->distance : 0.0f;
    if (upper) depth = std::max(depth, upper->distance);
    if (depth > 0.0f) PlaceFittings(PROBE_X - depth - BASE_DIST);
    // An end with nothing under it hangs from the world where it is, so a rope over nothing
    // stays where the author put it instead of falling out of the level.
    hingeBot_ = AddHinge(Engine::VEC3_ZERO, lower ? lower->rigidbody() : nullptr);
    // The local position serves as an anchor in the rope's space, which holds while the upper end
    // is a direct child of this object.
    hingeTop_ = AddHinge(upperEnd->localPosition(), upper ? upper->rigidbody() : nullptr);
    // One hit is enough to start following; a rope with both ends on the world stays still.
    updatePos_ = lower || upper;
}

Engine::HingeJoint* MetalRopeObject::AddHinge(Engine::Vec3 anchor, Engine::Rigidbody* held) {
    auto* hinge = sceneObject().AddComponent<Engine::HingeJoint>();
    hinge->SetAnchor(anchor);
    hinge->SetConnectedBody(held);
    // Given now rather than when the joint is built, so the end can follow it from the first frame.
    const Engine::Vec3 point = transform().TransformPoint(anchor);
    // The connected anchor is in the held body's space, or in world space without a body. A hit on
    // a static collider has no rigid body, so it takes the world form too.
    hinge->SetConnectedAnchor(held ? held->transform().InverseTransformPoint(point) : point);
    hinge->SetEnablePreprocessing(false);
    return hinge;
}

// Front and back get opposite x values, so they stand on either side of the rope: -0.1 puts the
// front at -0.1 and the back at 0.1.
void MetalRopeObject::PlaceFittings(float depth) {
    for (const auto& fitting : front_)
        if (fitting) fitting->transform().SetLocalPosition({depth, 0.0f, 0.0f});
    for (const auto& fitting : back_)
        if (fitting) fitting->transform().SetLocalPosition({-depth, 0.0f, 0.0f});
}

void MetalRopeObject::Update() {
    if (!updatePos_) return;
    Engine::HingeJoint* hinge = hingeTop_.get();
    Engine::Transform* upperEnd = top();
    if (!hinge || !upperEnd) return;
    // The end follows the point it holds on the other body, so the drawn rope shows any stretch.
    const Engine::Rigidbody* held = hinge->connectedBody();
    const Engine::Vec3 heldPoint =
        held ? held->transform().TransformPoint(hinge->connectedAnchor()) : hinge->connectedAnchor();
    // The end has to move before the tube is aimed, because the aim is read from its new local
    // position.
    upperEnd->SetPosition(heldPoint);
    AimTube();
}

void MetalRopeObject::AimTube() {
    Engine::Transform* upperEnd = top();
    if (!tube_ || !upperEnd) return;
    const Engine::Vec3 p = upperEnd->localPosition();
    // This comes to 90 degrees minus the end's angle in the y-z plane: an end straight up (y 1, z
    // 0) gives 0, one along +z gives 90.
    const float degrees = 180.0f - (std::atan2(p.y, p.z) * 57.29578f + 90.0f);
    tube_->transform().SetLocalEulerAngles({degrees, 0.0f, 0.0f});
}

void MetalRopeObject::Reset() {
    DropJoints();
    if (Engine::Transform* t = top()) t->SetLocalPosition(topStartLocalPosition_);
    AimTube();
}

void MetalRopeObject::ActivateByToggle() {
    Reset();
    sceneObject().SetActive(false);
}

void MetalRopeObject::DropJoints() {
    // The refs are cleared here as well, so the accessors return null at once although the
    // components are destroyed later.
    for (Engine::Ref<Engine::HingeJoint>* ref : {&hingeBot_, &hingeTop_}) {
        if (Engine::HingeJoint* hinge = ref->get()) ReleaseJoint(*hinge);
        ref->Reset();
    }
    updatePos_ = false;
}

}  // namespace Vantoro::Objects
