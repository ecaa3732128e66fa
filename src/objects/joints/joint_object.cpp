/*
 * Finds what lies at this object's position, joins it with a physics joint and then follows that
 * joint. Setup probes for up to two objects and picks the carrier, Join creates the joint through
 * the subclass's AddJoint, and Update moves this object along with the carrier. joint_, carrier_
 * and updatePos_ describe the current hold and are cleared together by DropJoint, which both Setup
 * and Reset run first.
 */
#include "objects/joints/joint_object.h"

#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "objects/hazards/saw_blade.h"
#include "objects/joints/joint_probe.h"
#include "objects/joints/joint_release.h"
#include "objects/level_object_settings_hideable.h"

namespace Vantoro::Objects {
namespace {

constexpr float FOLLOW_EPSILON = 1e-5f;

// A held saw moves with what holds it, so it stops spinning itself and leaves its fixed place.
void PinIfSaw(const std::optional<Engine::RaycastHit>& hit) {
    // Static ground gives a hit without a body, so a missing hit and a bodiless one both end here.
    Engine::Rigidbody* body = hit ? hit->rigidbody() : nullptr;
    if (!body) return;
    if (auto* saw = body->GetComponent<SawBlade>()) saw->PinToObject();
}

}  // namespace

void JointObject::DeclareFields(Engine::FieldList<JointObject>& f) {
    f.Include(&Activatable::DeclareFields);
    f.Field("visual", &JointObject::visualObject_, "The drawn child, slid to stand out of what it holds");
    f.Field("ignoreLayers", &JointObject::ignoreLayers, "Layers (one bit each) it never takes hold of: the player's");
}

void JointObject::Awake() {
    visual_.Find(sceneObject(), visualObject_.get());
    setting_ = GetComponent<LevelObjectSettingsHideable>();
}

void JointObject::OnEnable() {
    subscriptions_.Listen(Core::Events::RESET_OBJECTS, [this] { Reset(); });
    subscriptions_.Listen(Core::Events::SETUP_OBJECTS, [this] { Setup(); });
    subscriptions_.Listen(Core::Events::TOGGLE_GAME_STATE, [this] { ApplyVisibility(); });
}

void JointObject::OnDisable() { subscriptions_.StopAll(); }

void JointObject::Setup() {
    // A second set-up without a reset between must not leave two joints holding the same objects.
    DropJoint();
    visual_.Restore();
    sceneObject().SetActive(true);
    ApplyVisibility();
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::Of(engine());
    if (!world) return;
    const Engine::Vec3 position = transform().position();
    const JointProbe::Result probe = JointProbe::Probe(*world, position.x + JointProbe::PROBE_START, position,
                                                       static_cast<Engine::LayerMask>(ignoreLayers));
    if (!probe.first) return;
    PinIfSaw(probe.first);
    PinIfSaw(probe.second);
    // The distance is counted from the probe's start, so PROBE_START - distance is the first hit's
    // offset from this object: a start of 10 and a distance of 9.5 would give 0.5, less BASE_DIST.
    visual_.SetDepth(JointProbe::PROBE_START - probe.distance - BASE_DIST);
    Engine::Rigidbody* first = probe.first->rigidbody();
    Engine::Rigidbody* second = probe.second ? probe.second->rigidbody() : nullptr;
    if (probe.second && (second || first)) {
        // The joint needs a body to sit on: the second object's, or the first's held to the world
        // when the second is static ground.
        if (second) Join(second->sceneObject(), first, false);
        else Join(first->sceneObject(), nullptr, false);
    } else if (first) {
        // With a single object found, the joint sits here and this object stays where it is. A
        // single object without a body gets no joint.
        Join(sceneObject(), first, true);
    }
}

void JointObject::Join(Engine::SceneObject& carrier, Engine::Rigidbody* held, bool atThisObject) {
    Engine::Joint* joint = AddJoint(carrier);
    if (!joint) return;
    joint_ = joint;
    if (!atThisObject) {
        carrier_ = &carrier;
        // Stores this object's position in the carrier's space, so Update can recover it after the
        // carrier moves. With an unrotated, unscaled carrier at x 4 and this object at 5, the
        // anchor is 1; once the carrier is at 6, this object goes to 7.
        joint->SetAnchor(carrier.transform().InverseTransformPoint(transform().position()));
        updatePos_ = true;
    } else {
        carrier_ = &sceneObject();
    }
    joint->SetConnectedBody(held);
}

void JointObject::Update() {
    if (!updatePos_) return;
    Engine::Joint* joint = joint_.get();
    Engine::SceneObject* carrier = carrier_.get();
    // The carrier or the joint can disappear during play; this object then stays at its last
    // position.
    if (!joint || !carrier) return;
    const Engine::Vec3 anchor = carrier->transform().TransformPoint(joint->anchor());
    // Only real motion moves it: rounding alone must not shift the pose a saved level records.
    if (glm::distance(anchor, transform().position()) > FOLLOW_EPSILON) transform().SetPosition(anchor);
}

void JointObject::Reset() {
    DropJoint();
    visual_.Restore();
    // Shows the visual whatever the hidden setting says, until ApplyVisibility next runs on a
    // setup or a game state change.
    visual_.SetShown(true);
}

void JointObject::ActivateByToggle() {
    // The joint may sit on another object, where switching this one off would not remove it, so it
    // is dropped first.
    Reset();
    sceneObject().SetActive(false);
}

// Can be called with nothing held: the release is skipped and the fields are cleared anyway.
void JointObject::DropJoint() {
    if (Engine::Joint* joint = joint_.get()) ReleaseJoint(*joint);
    joint_.Reset();
    carrier_.Reset();
    updatePos_ = false;
}

// The hidden setting counts only in the Game state, so the object stays visible elsewhere; an
// object without the setting is never hidden.
bool JointObject::HiddenInPlay() const {
    const LevelObjectSettingsHideable* setting = setting_.get();
    return setting && setting->hidden && Core::PlaySessionState::Current().gameState == Core::GameState::Game;
}

void JointObject::ApplyVisibility() { visual_.SetShown(!HiddenInPlay()); }

}  // namespace Vantoro::Objects
