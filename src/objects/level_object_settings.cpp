/*
 * Keeps the settings of one placed object and applies them to its bodies, layer, material and
 * saved record. Awake finds the components and the start pose, OnEnable subscribes to the reset
 * and gravity events, and Start gathers the bodies and holds or frees them. Later gravity switches
 * go through CheckGravity, which uses the body list and both velocity lists by a common index. A
 * bike root tracks the bike placed under it instead of all its own bodies. Parse writes the
 * settings into a level record, and SetData reads the record's extra table back.
 */
#include "objects/level_object_settings.h"

#include <cmath>

#include "bike/bike_parts.h"
#include "bike/freeze_constraints.h"
#include "bike/rider/ragdoll.h"
#include "core/events/event_names.h"
#include "core/state/play_session_state.h"
#include "engine/platform/log.h"
#include "objects/activatable.h"
#include "objects/breakable_look.h"
#include "objects/rebuildable.h"
#include "objects/snap.h"

namespace Vantoro::Objects {

using Gameplay::Bike::FreezeConstraints;
using Core::GameState;
using Core::PlaySessionState;

LevelObjectSettings::LevelObjectSettings() = default;
LevelObjectSettings::~LevelObjectSettings() = default;

void LevelObjectSettings::DeclareFields(Engine::FieldList<LevelObjectSettings>& f) {
    f.Field("uid", &LevelObjectSettings::uid, "Identifier within the level; -1 until one is given");
    f.Field("bike", &LevelObjectSettings::bike, "The bike root's settings: gravity always on, bike resets");
    f.Field("parent", &LevelObjectSettings::parent, "What the editor selects and moves when this object is picked");
    f.Field("rend", &LevelObjectSettings::rend, "The renderer whose material shows the object's type");
    f.Field("rotate", &LevelObjectSettings::rotate, "The editor may rotate the object");
    f.Field("move", &LevelObjectSettings::move, "The editor may move the object");
    f.Field("delete", &LevelObjectSettings::delete_, "The editor may delete the object");
    f.Field("rotateY", &LevelObjectSettings::rotateY, "The editor may turn the object about the vertical axis");
    f.Field("duplicate", &LevelObjectSettings::duplicate, "The editor may duplicate the object");
    f.Field("useGravity", &LevelObjectSettings::useGravity, "The editor shows the gravity switch; freezes apply");
    f.Field("gravity", &LevelObjectSettings::gravity, "The object's bodies fall during play");
    f.Field("useType", &LevelObjectSettings::useType, "The editor shows the type switch");
    f.Field("useLayer", &LevelObjectSettings::useLayer, "The editor shows the layer switch");
    f.Choice("type", &LevelObjectSettings::type,
             {{"Standard", Level::ObjectType::Standard}, {"Breakable", Level::ObjectType::Breakable},
              {"TimeBreakable", Level::ObjectType::TimeBreakable}, {"Elastic", Level::ObjectType::Elastic}},
             "How the object's material behaves");
    f.Field("rotationY", &LevelObjectSettings::rotationY, "Extra turn about the vertical axis, degrees");
    f.Field<int>(
        "ragdollLayerMask", [](const LevelObjectSettings& s) { return static_cast<int>(s.ragdollLayerMask); },
        [](LevelObjectSettings& s, int mask) { s.ragdollLayerMask = static_cast<std::uint32_t>(mask); },
        "Layers of the bike bodies the bike settings track");
}

// The table is described once, at the first call, and kept for the object's life.
const SettingsKeys& LevelObjectSettings::keys() {
    if (!keys_) {
        keys_.emplace();
        DescribeKeys(*keys_);
    }
    return *keys_;
}

void LevelObjectSettings::Awake() {
    if (!rend) rend = sceneObject().GetComponentInChildren<Engine::RenderComponent>(true);
    if (rend) startMaterial = rend->sharedMaterial();
    rb = GetComponent<Engine::Rigidbody>();
    snapScript = GetComponent<Snap>();
    // Decided once from the starting layer; UpdateLayer changes the layer only of objects that
    // began on layer 0.
    isOnDefaultLayer = sceneObject().layer() == 0;
    // ResetObject returns to this pose until SetPosionAndRotation stores another.
    startLocalPosition = transform().localPosition();
    startLocalRotation = transform().localRotation();
    if (type == Level::ObjectType::Elastic) RecordChildren(transform());
    breakableScript = GetComponent<BreakableLook>();
    // A switch the template offers is withdrawn when the component that would carry it out is
    // absent; the same goes for rotateY below.
    if (!breakableScript) useType = false;
    freezeConstraintsScript = GetComponent<FreezeConstraints>();
    if (!freezeConstraintsScript) rotateY = false;
    if (bike) gravity = true;
}

void LevelObjectSettings::OnEnable() {
    if (!enabled()) return;
    subscriptions_.Listen(Core::Events::RESET_OBJECTS, [this] { ResetObject(); });
    // The choice is made on enabling, so a later change to useGravity or type does not add or
    // remove this subscription until the object is enabled again.
    if (ListensUnconditionally() || useGravity || bike || type == Level::ObjectType::Elastic)
        subscriptions_.Listen(Core::Events::TOGGLE_GRAVITY, [this] { ToggleGravity(); });
}

void LevelObjectSettings::OnDisable() { subscriptions_.StopAll(); }

void LevelObjectSettings::Start() {
    if (bike) {
        ResetBike();
    } else {
        std::vector<Engine::Rigidbody*> bodies;
        sceneObject().GetComponentsInChildren(bodies, true);
        for (auto* body : bodies) AddBody(*body);
    }
    const PlaySessionState& state = PlaySessionState::Current();
    // Bodies start out kinematic unless the editor is running a gravity test and this object has
    // gravity on. Nothing has been saved yet, so no velocities are resumed.
    CheckGravity(state.editorPresent && state.gravityTest && gravity, false);
}

// The three lists must grow together, because CheckGravity uses one index for a body and its two
// saved velocities.
void LevelObjectSettings::AddBody(Engine::Rigidbody& body) {
    rigidBodies.emplace_back(&body);
    lastVelocities.emplace_back(0.0f);
    lastAngVelocities.emplace_back(0.0f);
}

Engine::Transform* LevelObjectSettings::CurrentBike() const {
    // The bike root holds the instantiated bike as its child, beside helpers such as the camera's
    // aim point; the newest child with a bike's parts table is the bike.
    for (int i = transform().childCount() - 1; i >= 0; --i)
        if (Engine::Transform* child = transform().GetChild(i); child->sceneObject().GetComponent<Gameplay::Bike::BikeParts>())
            return child;
    return nullptr;
}

// Null when there is no bike, no parts table on it or no ragdoll in that table.
Gameplay::Rider::Ragdoll* LevelObjectSettings::CurrentRagdoll() const {
    Engine::Transform* current = CurrentBike();
    auto* parts = current ? current->sceneObject().GetComponent<Gameplay::Bike::BikeParts>() : nullptr;
    return parts ? parts->ragdoll.get() : nullptr;
}

// Forgets the tracked bodies and poses and gathers them anew from the current bike. The pose its
// parts have at this moment is the one a later reset returns to, so call it while the bike stands
// as it should start. Without a bike the lists stay empty.
void LevelObjectSettings::ResetBike() {
    rigidBodies.clear();
    lastVelocities.clear();
    lastAngVelocities.clear();
    allChildren.clear();
    childrenStartLocalPositions.clear();
    childrenstartLocalRotation.clear();
    Engine::Transform* current = CurrentBike();
    if (!current) return;
    RecordChildren(*current);
    std::vector<Engine::Rigidbody*> bodies;
    current->sceneObject().GetComponentsInChildren(bodies, true);
    for (auto* body : bodies) {
        // The mask has one bit per layer: 1280 has bits 8 and 10 set, so only bodies on layers 8
        // and 10 are tracked.
        if (!((ragdollLayerMask >> body->sceneObject().layer()) & 1u)) continue;
        AddBody(*body);
        // This list is not cleared above: a body held by CheckGravity is in Discrete mode, so
        // gathering it again could not tell from its mode that it belongs here. The IsContinuous
        // test keeps out duplicates.
        if (body->collisionDetectionMode() == Engine::CollisionDetectionMode::ContinuousDynamic && !IsContinuous(*body))
            continuesDynamicBodies.emplace_back(body);
    }
}

bool LevelObjectSettings::IsContinuous(const Engine::Rigidbody& body) const {
    for (const auto& b : continuesDynamicBodies)
        if (b.get() == &body) return true;
    return false;
}

// Records the root itself and then its descendants, depth first. The three lists share one index,
// and the poses are local, so each part can be put back without regard to the others.
void LevelObjectSettings::RecordChildren(Engine::Transform& root) {
    allChildren.emplace_back(&root.sceneObject());
    childrenStartLocalPositions.push_back(root.localPosition());
    childrenstartLocalRotation.push_back(root.localRotation());
    for (auto* child : root.children()) RecordChildren(*child);
}

void LevelObjectSettings::RestoreChildren() {
    // Parts destroyed since the recording leave empty refs and are skipped, while the index still
    // matches the poses of the rest.
    for (std::size_t i = 0; i < allChildren.size(); ++i)
        if (auto* child = allChildren[i].get())
            child->transform().SetLocalPose(childrenStartLocalPositions[i], childrenstartLocalRotation[i]);
}

// Frees the tracked bodies when `g` is true and makes them kinematic otherwise. With `resume`,
// holding a body saves its velocities and freeing it gives them back: one held while falling at 3
// goes on falling at 3. Without `resume` the saved values are neither read nor written.
void LevelObjectSettings::CheckGravity(bool g, bool resume) {
    for (std::size_t i = 0; i < rigidBodies.size(); ++i) {
        Engine::Rigidbody* body = rigidBodies[i].get();
        if (!body) continue;
        const bool continuous = bike && IsContinuous(*body);
        if (g) {
            body->SetKinematic(false);
            if (continuous) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
            if (resume) {
                // Velocities are given back only after the body has stopped being kinematic.
                body->SetVelocity(lastVelocities[i]);
                body->SetAngularVelocity(lastAngVelocities[i]);
            }
        } else {
            if (resume) {
                // Read before the body is made kinematic, while it still has the motion it was
                // simulated with.
                lastVelocities[i] = body->velocity();
                lastAngVelocities[i] = body->angularVelocity();
            }
            // The mode drops to Discrete before the body turns kinematic and returns only after it
            // is dynamic again, so these bodies are never set kinematic in continuous mode.
            if (continuous) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
            body->SetKinematic(true);
        }
    }
}

// In play, a freeze holds the bodies and saves their motion, and an unfreeze follows the object's
// own gravity setting, so an object with gravity off stays kinematic. Outside play only a gravity
// test frees bodies, with no motion carried over. The two holding cases return early and leave the
// type's look untouched.
void LevelObjectSettings::ToggleGravity() {
    const PlaySessionState& state = PlaySessionState::Current();
    if (state.gameState == GameState::Game) {
        if (state.freezed) return CheckGravity(false, true);
        CheckGravity(gravity, true);
    } else {
        if (!state.gravityTest) return CheckGravity(false, false);
        CheckGravity(gravity, false);
    }
    SetType();
}

void LevelObjectSettings::ResetObject() {
    if (bike) {
        // The rider goes back under the frame before the parts are put back, then leaves ragdoll
        // mode; without it a retry after a crash would keep a ragdoll and a dead session.
        Gameplay::Rider::Ragdoll* ragdoll = CurrentRagdoll();
        if (ragdoll) ragdoll->ParentBack();
        RestoreChildren();
        if (ragdoll) ragdoll->FromRagdoll();
    } else {
        // The layer follows the gravity setting, which may have changed since the last reset.
        UpdateLayer();
        if (type == Level::ObjectType::Elastic) RestoreChildren();
    }
    // For an elastic object or a bike this comes after the children are restored, so the stored
    // start pose has the last word on the root.
    transform().SetLocalPose(startLocalPosition, startLocalRotation);
    if (auto* own = rb.get()) {
        // The body is given the world pose read back from the transform, so the two agree after
        // the reset.
        own->SetPosition(transform().position());
        own->SetRotation(transform().rotation());
    }
    // Cleared so that a later resume does not give back motion from before the reset.
    for (auto& v : lastVelocities) v = Engine::Vec3(0.0f);
    for (auto& v : lastAngVelocities) v = Engine::Vec3(0.0f);
}

void LevelObjectSettings::UpdateLayer() {
    if (isOnDefaultLayer) sceneObject().SetLayer(gravity ? GRAVITY_LAYER : 0);
}

// Brings the breakable component and the material into line with the type. A breakable type
// without that component changes nothing, and Elastic falls to the default and keeps its material.
void LevelObjectSettings::SetType() {
    BreakableLook* breakable = breakableScript.get();
    switch (type) {
        case Level::ObjectType::Breakable:
        case Level::ObjectType::TimeBreakable:
            if (!breakable) return;
            if (!breakable->enabled()) breakable->SetEnabled(true);
            if (rend) rend->SetSharedMaterial(breakable->SetBreakableType(type == Level::ObjectType::TimeBreakable));
            return;
        case Level::ObjectType::Standard:
            if (breakable && breakable->enabled()) breakable->SetEnabled(false);
            // An object without the type switch keeps the material it has.
            if (useType && rend) rend->SetSharedMaterial(StartMaterial());
            return;
        default: return;
    }
}

// Steps the type round from Standard to Breakable to TimeBreakable and back, and returns the
// matching material without putting it on the renderer. Without a breakable component, Standard
// and Breakable stay as they are and the start material is returned.
std::shared_ptr<Engine::Material> LevelObjectSettings::SwitchType() {
    BreakableLook* breakable = breakableScript.get();
    if ((type == Level::ObjectType::Standard || type == Level::ObjectType::Breakable) && breakable) {
        type = type == Level::ObjectType::Standard ? Level::ObjectType::Breakable : Level::ObjectType::TimeBreakable;
        // The breakable only runs in play: it is switched on just to hand over its material.
        breakable->SetEnabled(true);
        // By now `type` is the new one, so a step from Breakable to TimeBreakable passes true
        // here.
        auto material = breakable->SetBreakableType(type == Level::ObjectType::TimeBreakable);
        breakable->SetEnabled(false);
        return material;
    }
    if (type == Level::ObjectType::TimeBreakable) {
        type = Level::ObjectType::Standard;
        if (breakable && breakable->enabled()) breakable->SetEnabled(false);
    }
    return StartMaterial();
}

// The search covers a call made before Awake or a renderer added after it; the result is null when
// no renderer is found.
const std::shared_ptr<Engine::Material>& LevelObjectSettings::StartMaterial() {
    if (!startMaterial && !rend) {
        rend = sceneObject().GetComponentInChildren<Engine::RenderComponent>(true);
        if (rend) startMaterial = rend->sharedMaterial();
    }
    return startMaterial;
}

std::shared_ptr<Engine::Material> LevelObjectSettings::GetObjectMaterial() const {
    return rend ? rend->sharedMaterial() : nullptr;
}

void LevelObjectSettings::SetGravity(bool isGravity, bool isSetBike) {
    gravity = isGravity;
    const PlaySessionState& state = PlaySessionState::Current();
    // The bodies get the value asked for before a bike's setting is forced back on below. A call
    // with false and isSetBike therefore holds the bike's bodies while its stored setting still
    // reads true.
    if (isSetBike || (state.editorPresent && state.gravityTest)) CheckGravity(gravity, false);
    if (bike) gravity = true;
}

void LevelObjectSettings::SetYRotation(float angle) {
    rotationY = angle;
    // The angle is stored even without the component, so Parse still saves it.
    if (auto* freeze = freezeConstraintsScript.get()) freeze->SetYRotation(angle);
}

void LevelObjectSettings::SwitchYRotation() {
    // The stored angle stays below a full turn: the fourth quarter is saved as 0, not 360.
    if (auto* freeze = freezeConstraintsScript.get()) rotationY = std::fmod(freeze->RotateY(), 360.0f);
}

// Changes only the pose a reset returns to; the object itself does not move until ResetObject
// runs.
void LevelObjectSettings::SetPosionAndRotation(Engine::Vec3 localPosition, Engine::Quat localRotation) {
    startLocalPosition = localPosition;
    startLocalRotation = localRotation;
}

// An object without a snap component counts as not snapping, and the three calls below do nothing
// for it.
bool LevelObjectSettings::CheckSnap() const { return snapScript && snapScript->isActive(); }
void LevelObjectSettings::EnableSnap() {
    if (auto* snap = snapScript.get()) snap->ActivateSnapping();
}
void LevelObjectSettings::DisableSnap() {
    if (auto* snap = snapScript.get()) snap->DeActivateSnapping();
}
void LevelObjectSettings::ShowSnap() {
    if (auto* snap = snapScript.get()) snap->ShowSnapPoints();
}

void LevelObjectSettings::SetSelection(bool selected) {
    if (!hasDragerObject) return;
    if (auto* handle = GetDrager()) handle->sceneObject().SetActive(selected);
}

// Null unless the object is marked as having a handle and its name is set, so callers test the
// result.
Engine::Transform* LevelObjectSettings::GetDrager() {
    return hasDragerObject && !dragerName_.empty() ? FindHandle(dragerName_) : nullptr;
}

// Saves a handle's position under "top" and moves the handle when it is read back. The functions
// look it up by name at each call, so it may be created after the key is declared, and they hold
// `this`, so the table must not outlive this object. For an unturned, unscaled object at (1, 0,
// 0), a handle at world (1, 3, 0) is saved as (0, 3, 0), or unchanged in world space.
void LevelObjectSettings::DeclareHandleKey(SettingsKeys& keys, std::string handleName, HandleSpace space) {
    keys.Vector(
        "top",
        [this, handleName, space]() -> std::optional<Level::MyVector> {
            Engine::Transform* handle = FindHandle(handleName);
            if (!handle) return std::nullopt;
            const Engine::Vec3 p =
                space == HandleSpace::World ? handle->position() : transform().InverseTransformPoint(handle->position());
            return Level::MyVector(p.x, p.y, p.z);
        },
        [this, handleName, space](const Level::MyVector& v) {
            Engine::Transform* handle = FindHandle(handleName);
            if (!handle) return;
            const Engine::Vec3 p(v.x, v.y, v.z);
            handle->SetPosition(space == HandleSpace::World ? p : transform().TransformPoint(p));
            // Comes after the move, so a part that reads the handle sees its new place.
            RebuildGeometry();
        });
}
LevelObjectSettings* LevelObjectSettings::ProcessDragerPos(const Engine::Ray& ray) {
    RebuildGeometry();
    return nullptr;
}

Engine::Transform* LevelObjectSettings::FindHandle(std::string_view name) const {
    return transform().FindDescendant(name);
}

// Reaches the rebuildable components on this object itself, not those on its children.
void LevelObjectSettings::RebuildGeometry() {
    std::vector<IRebuildable*> parts;
    sceneObject().GetComponents(parts);
    for (auto* part : parts) part->Rebuild();
}

Level::LevelObject LevelObjectSettings::Parse() {
    // The record holds the world pose, whereas the pose kept for resets is local.
    const Engine::Vec3 p = transform().position();
    const Engine::Quat q = transform().rotation();
    Level::LevelObject record(sceneObject().name(), {p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, gravity, rotationY, type,
                              uid, GetLayer());
    // A negative toggle uid means none and is not saved. The extra table is created only when
    // there is a toggle uid or a declared key to put in it, so a plain object's record has none.
    if (auto* activatable = GetComponent<Activatable>(); activatable && activatable->GetToggleUid() >= 0) {
        record.data.emplace();
        record.data->Set("toggleUid", activatable->GetToggleUid());
    }
    if (!keys().empty()) {
        if (!record.data) record.data.emplace();
        keys().Write(*record.data);
    }
    return record;
}

// Without a table the current settings stay as they are. A "toggleUid" of another type is logged
// and skipped, and one of the right type is passed over silently when the object has no
// Activatable; the declared keys are read in either case.
void LevelObjectSettings::SetData(const std::optional<Level::SettingsTable>& data) {
    if (!data) return;
    if (const auto* value = data->Find("toggleUid")) {
        auto* activatable = GetComponent<Activatable>();
        if (const auto* toggle = std::get_if<std::int32_t>(value); toggle && activatable)
            activatable->SetToggleUid(*toggle);
        else if (!toggle)
            Engine::Log::Error("LevelObjectSettings::SetData", "{}: key \"toggleUid\" holds {}, expected Int32; ignored",
                               sceneObject().name(), Level::SettingsTable::KindName(*value));
    }
    keys().Read(*data, sceneObject().name());
}

}  // namespace Vantoro::Objects
