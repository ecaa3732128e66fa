// Cost of one fixed physics step (1/60 s, sub-stepped at 1/240 s) for the scenes the game makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr float STEP = Time::DEFAULT_FIXED_DELTA_TIME;

class BenchScene {
public:
    BenchScene() : engine_(EngineConfig{true}) { engine_.AddSubsystem(std::make_unique<PhysicsWorld>(engine_)); }
    Engine& engine() { return engine_; }
    SceneObject& StaticBox(Vec3 position, Vec3 size, Quat rotation = QUAT_IDENTITY) {
        SceneObject& object = engine_.CreateObject("Static");
        object.transform().SetPose(position, rotation);
        object.AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }
    Rigidbody& Body(SceneObject& object, float mass) {
        Rigidbody* body = object.AddComponent<Rigidbody>();
        body->SetMass(mass);
        return *body;
    }

private:
    Engine engine_;
};

// 100 loose boxes and ten hanging chains of ten hinged links: 200 bodies.
void BM_StepMixedBodies(benchmark::State& state) {
    BenchScene scene;
    scene.StaticBox(Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
    for (int i = 0; i < 100; ++i) {
        SceneObject& box = scene.StaticBox(Vec3((i % 10) * 1.5f - 7, 0.5f + (i / 10) * 1.1f, (i % 7) * 0.3f), VEC3_ONE);
        scene.Body(box, 1.0f);
    }
    for (int chain = 0; chain < 10; ++chain) {
        Rigidbody* previous = nullptr;
        for (int link = 0; link < 10; ++link) {
            SceneObject& object = scene.StaticBox(Vec3(chain * 2.0f - 10, 25 - link * 0.5f, 15), Vec3(0.2f, 0.4f, 0.2f));
            Rigidbody& body = scene.Body(object, 0.5f);
            auto* hinge = object.AddComponent<HingeJoint>();
            hinge->SetAnchor(Vec3(0, 0.25f, 0));
            hinge->SetConnectedBody(previous);
            if (link == 0) body.AddForce(Vec3(0, 0, 30), ForceMode::Impulse);
            previous = &body;
        }
    }
    scene.engine().Tick(STEP);
    for (auto _ : state) scene.engine().Tick(STEP);
    state.SetLabel("200 bodies, 100 hinges");
}
BENCHMARK(BM_StepMixedBodies)->Unit(benchmark::kMicrosecond);

// A frame with two motor-driven wheels on hinges, kept in the y-z plane, riding a 500-segment track.
void BM_StepVehicleOnTrack(benchmark::State& state) {
    BenchScene scene;
    for (int i = 0; i < 500; ++i) {
        const float slope = 0.08f * static_cast<float>((i % 9) - 4);
        scene.StaticBox(Vec3(0, -0.25f + 0.3f * std::sin(i * 0.2f), i * 2.0f), Vec3(4, 0.5f, 2.05f),
                        glm::angleAxis(slope, VEC3_RIGHT));
    }
    const auto inPlane = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                         RigidbodyConstraints::FreezeRotationZ;
    SceneObject& frameObject = scene.StaticBox(Vec3(0, 1.6f, 2), Vec3(0.3f, 0.3f, 1.4f));
    Rigidbody& frame = scene.Body(frameObject, 20.0f);
    frame.SetConstraints(inPlane);
    for (float z : {1.3f, 2.7f}) {
        SceneObject& wheelObject = scene.engine().CreateObject("Wheel");
        wheelObject.transform().SetPosition(Vec3(0, 1.2f, z));
        wheelObject.AddComponent<SphereCollider>()->SetRadius(0.4f);
        Rigidbody& wheel = scene.Body(wheelObject, 2.0f);
        wheel.SetConstraints(inPlane);
        wheel.SetMaxAngularVelocity(30.0f);
        auto* hinge = wheelObject.AddComponent<HingeJoint>();
        hinge->SetConnectedBody(&frame);
        hinge->SetMotor({720.0f, 60.0f, false});
        hinge->SetUseMotor(true);
    }
    scene.engine().Tick(STEP);
    for (auto _ : state) scene.engine().Tick(STEP);
    state.SetLabel("3 bodies, 2 hinges, 500 segments");
}
BENCHMARK(BM_StepVehicleOnTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vantoro::Engine

namespace Vantoro::Engine {
namespace {

// A heap of 100 crates resting on each other and the ground, kept awake so every step solves and
// reports their contacts: the contact bookkeeping's share of a frame.
void BM_StepCrateHeap(benchmark::State& state) {
    BenchScene scene;
    scene.StaticBox(Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < 100; ++i) {
        SceneObject& crate = scene.StaticBox(Vec3((i % 10) * 1.05f - 5, 0.5f + (i / 10) * 1.01f, 0), VEC3_ONE);
        crates.push_back(&scene.Body(crate, 1.0f));
    }
    // Settled before timing: the heap is measured at rest, not while it falls.
    for (int i = 0; i < 120; ++i) scene.engine().Tick(STEP);
    for (auto _ : state) {
        for (Rigidbody* crate : crates) crate->WakeUp();
        scene.engine().Tick(STEP);
    }
    state.SetLabel("100 touching crates");
}
BENCHMARK(BM_StepCrateHeap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vantoro::Engine
