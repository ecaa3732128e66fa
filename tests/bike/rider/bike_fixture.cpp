/*
 * Builds a small stand for rider tests: an engine with physics, a ground box and a bike frame that
 * carries the rider template. The constructor sets up the shared state and the event bus before it
 * spawns the bike, then records the pose of each object under it. Tests step the engine with
 * Frames, reach into the skeleton by bone path and use ResetBike to return to the recorded poses.
 * The ragdoll events are counted here and also switch the session's dead flag, so code that reads
 * the session sees the crash.
 */
#include "bike_fixture.h"

#include <stdexcept>

#include "bike/rider/rider_components.h"
#include "core/events/event_names.h"
#include "engine/animation/animator.h"
#include "engine/assets/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"

namespace Vantoro::Gameplay::Rider::Testing {

namespace {

void RegisterOnce() {
    // The registry is global while a fixture is built per test, so a static initializer makes the
    // registration run once per process.
    static const bool registered = [] {
        auto& registry = Engine::ComponentRegistry::Global();
        Engine::RegisterPhysicsComponents(registry);
        Engine::RegisterRenderComponents(registry);
        registry.Register<Engine::Animator>("Animator");
        RegisterRiderComponents(registry);
        return true;
    }();
    (void)registered;
}

// Hand, foot and rider positions are all offsets from the seat constants, so moving the seat moves
// them together and the rider's reach stays the same. Left and right targets mirror each other in
// x.
nlohmann::json StandTemplate(float frameHeight, bool kinematicFrame) {
    auto target = [](const char* name, float x, float y, float z) {
        return nlohmann::json{{"name", name}, {"position", {x, y, z}}};
    };
    return {
        {"name", "TestBike"},
        {"children",
         {{{"name", "Frame"},
           {"layer", 8},
           {"position", {0.0f, frameHeight, 0.0f}},
           {"components",
            {{{"type", "Rigidbody"}, {"fields", {{"mass", 60}, {"isKinematic", kinematicFrame}}}},
             {{"type", "BoxCollider"}, {"fields", {{"size", {0.3, 0.3, 1.2}}}}}}},
           {"children",
            {target("RiderHand_L", -0.22f, BikeFixture::SEAT_Y + 0.30f, BikeFixture::SEAT_Z + 0.55f),
             target("RiderHand_R", 0.22f, BikeFixture::SEAT_Y + 0.30f, BikeFixture::SEAT_Z + 0.55f),
             target("RiderFoot_L", -0.14f, BikeFixture::SEAT_Y - 0.40f, BikeFixture::SEAT_Z + 0.05f),
             target("RiderFoot_R", 0.14f, BikeFixture::SEAT_Y - 0.40f, BikeFixture::SEAT_Z + 0.05f),
             target("CamTarget", 0.0f, 0.5f, 0.0f),
             {{"name", "Character"},
              {"template", "Bikes/Common/Rider"},
              {"position", {0.0f, BikeFixture::SEAT_Y, BikeFixture::SEAT_Z}}}}}}}}};
}

}  // namespace

// The world is made from engine_, so engine_ has to be declared before world_ in the class:
// members are initialized in the order of declaration.
BikeFixture::BikeFixture(float frameHeight, bool kinematicFrame)
    : engine_(Engine::EngineConfig{true}),
      world_(engine_.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine_))) {
    // The template names its components by type, so the types must be registered before it is
    // instantiated below.
    RegisterOnce();
    Core::PlaySessionState::SetCurrent(&state_);
    bus_ = engine_.CreateObject("Events").AddComponent<Core::EventManager>();
    // The bus becomes the global instance before the bike is spawned, so rider components that
    // look it up while being built find this one.
    Core::EventManager::SetInstance(bus_);
    bus_->Init();
    listening_ = std::make_unique<Core::EventSubscriptions>(this);
    listening_->Listen(Core::Events::TO_RAGDOLL, [this] {
        ++toRagdollEvents;
        state_.dead = true;
    });
    listening_->Listen(Core::Events::FROM_RAGDOLL, [this] {
        ++fromRagdollEvents;
        state_.dead = false;
    });
    Engine::SceneObject& ground = engine_.CreateObject("Ground");
    ground.transform().SetPosition(Engine::Vec3(0.0f, -0.5f, 0.0f));
    // One unit high and centred at -0.5, the box has its top at y = 0, so frameHeight is the
    // height above the ground.
    ground.AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vec3(20.0f, 1.0f, 40.0f));
    // Height and the kinematic flag are written into the template, so it is built anew from this
    // fixture's arguments.
    Engine::TemplateLibrary::Global().Add("Tests/RiderStand", StandTemplate(frameHeight, kinematicFrame));
    bike_ = Engine::TemplateLibrary::Global().Instantiate(engine_, "Tests/RiderStand");
    if (!bike_) throw std::runtime_error("the rider stand did not build");
    frame_ = bike_->transform().Find("Frame")->sceneObject().GetComponent<Engine::Rigidbody>();
    Engine::Transform* character = bike_->transform().Find("Frame/Character");
    if (!character) throw std::runtime_error("no rider at Frame/Character");
    ragdoll_ = character->sceneObject().GetComponent<Ragdoll>();
    controller_ = character->sceneObject().GetComponent<CharacterPhysicController>();
    if (!ragdoll_ || !controller_) throw std::runtime_error("the rider lacks its ragdoll or controller");
    // Recorded before any frame has run, so these are the poses as spawned, untouched by physics.
    RecordPoses(bike_->transform());
}

BikeFixture::~BikeFixture() {
    // The subscriptions end while the bus is still the current instance. The two globals are
    // cleared after that because they point into this fixture and would dangle in the next test.
    listening_.reset();
    Core::EventManager::SetInstance(nullptr);
    Core::PlaySessionState::SetCurrent(nullptr);
}

// The path starts at the rider, not at the bike. A wrong path throws, so callers can use the
// reference without a check.
Engine::Transform& BikeFixture::Bone(const std::string& path) {
    Engine::Transform* t = rider().Find(path);
    if (!t) throw std::runtime_error("no bone " + path);
    return *t;
}

Engine::Rigidbody& BikeFixture::BoneBody(const std::string& path) {
    auto* body = Bone(path).sceneObject().GetComponent<Engine::Rigidbody>();
    if (!body) throw std::runtime_error("no body on " + path);
    return *body;
}

void BikeFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(FRAME_TIME);
}

void BikeFixture::RecordPoses(Engine::Transform& t) {
    // Poses are local to the parent, which lets the whole tree be put back piece by piece.
    poses_.push_back({&t.sceneObject(), t.localPosition(), t.localRotation()});
    for (Engine::Transform* child : t.children()) RecordPoses(*child);
}

void BikeFixture::ResetBike() {
    // The parents come back first, since a local pose gives the recorded place only under the
    // parent it was recorded with. FromRagdoll follows once everything is in position.
    ragdoll_->ParentBack();
    for (auto& pose : poses_)
        if (pose.object) pose.object->transform().SetLocalPose(pose.position, pose.rotation);
    ragdoll_->FromRagdoll();
}

}  // namespace Vantoro::Gameplay::Rider::Testing
