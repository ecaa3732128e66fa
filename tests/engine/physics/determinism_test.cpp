#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/rotation.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_state_dump.h"
#include "support/physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
    return hash;
}

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;

std::uint64_t MixPoses(std::uint64_t hash, const std::vector<Rigidbody*>& bodies) {
    for (const Rigidbody* body : bodies) {
        const Vec3 p = body->transform().position();
        const Quat q = body->transform().rotation();
        hash = Mix(Mix(hash, &p, sizeof p), &q, sizeof q);
    }
    return hash;
}

// A pile of boxes and a motorised wheel stepped for three seconds; returns a hash of every pose.
std::uint64_t SimulateAndHash() {
    PhysicsScene scene;
    scene.Ground();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i)
        bodies.push_back(&scene.DynamicBox("Box" + std::to_string(i), Vec3(0.1f * (i % 3), 0.6f + 1.05f * i, 0.05f * i)));
    Rigidbody& wheel = scene.DynamicSphere("Wheel", Vec3(0, 0.5f, 3), 0.5f, 4.0f);
    bodies.push_back(&wheel);
    auto* hinge = wheel.sceneObject().AddComponent<HingeJoint>();
    hinge->SetMotor({200.0f, 20.0f, false});
    hinge->SetUseMotor(true);
    std::uint64_t hash = FNV_OFFSET;
    for (int step = 0; step < 180; ++step) {
        scene.Step();
        hash = MixPoses(hash, bodies);
    }
    return hash;
}

struct VehicleRun {
    std::uint64_t hash = FNV_OFFSET;
    float distance = 0.0f;    // how far the frame travelled along the track
    std::string finalState;  // the physics state dump after the last frame
};

Rigidbody& PlanarBody(Rigidbody& body) {
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                        RigidbodyConstraints::FreezeRotationZ);
    return body;
}

// A frame on two hinged wheels, the rear one motorised, over a bumpy track of boxes, run through
// the engine's own frame loop at the game's frame time for four seconds.
VehicleRun DriveVehicleAndHash() {
    constexpr float FRAME_TIME = 1.0f / 30.0f;
    constexpr float WHEEL_RADIUS = 0.35f;
    PhysicsScene scene;
    for (int i = 0; i < 30; ++i) {
        SceneObject& segment = scene.Box("Track" + std::to_string(i), Vec3(0, -0.25f + 0.04f * (i % 3), 2.0f * i),
                                         Vec3(2.0f, 0.5f, 2.02f));
        segment.transform().SetRotation(AngleAxis(i % 2 ? 2.0f : -2.0f, VEC3_RIGHT));
    }
    const float axleHeight = WHEEL_RADIUS + 0.3f;
    Rigidbody& frame =
        PlanarBody(scene.DynamicBox("Frame", Vec3(0, axleHeight + 0.3f, 1.0f), Vec3(0.3f, 0.2f, 1.2f), 8.0f));
    std::vector<Rigidbody*> bodies{&frame};
    for (float z : {0.4f, 1.6f}) {
        const char* name = z < 1.0f ? "Rear" : "Front";
        Rigidbody& wheel = PlanarBody(scene.DynamicSphere(name, Vec3(0, axleHeight, z), WHEEL_RADIUS, 2.0f));
        wheel.SetMaxAngularVelocity(60.0f);
        auto* hinge = wheel.sceneObject().AddComponent<HingeJoint>();
        hinge->SetAxis(VEC3_RIGHT);
        hinge->SetConnectedBody(&frame);
        if (z < 1.0f) {
            hinge->SetMotor({720.0f, 30.0f, false});
            hinge->SetUseMotor(true);
        }
        bodies.push_back(&wheel);
    }
    VehicleRun run;
    const float start = frame.transform().position().z;
    for (int i = 0; i < 120; ++i) {
        scene.engine().Tick(FRAME_TIME);
        run.hash = MixPoses(run.hash, bodies);
    }
    run.distance = frame.transform().position().z - start;
    run.finalState = PhysicsStateDump::Write(scene.world(), scene.engine().time().frameCount());
    return run;
}

TEST(Determinism, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
    const std::uint64_t first = SimulateAndHash();
    EXPECT_EQ(first, SimulateAndHash());
}

TEST(Determinism, AJointedVehicleDrivenThroughTheFrameLoopTwiceGivesBitIdenticalPoses) {
    const VehicleRun first = DriveVehicleAndHash();
    const VehicleRun second = DriveVehicleAndHash();
    EXPECT_GT(first.distance, 3.0f) << "the motor drove the vehicle along the track";
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.distance, second.distance);
}

// The state after the fixed run, pinned. A deliberate change to the simulation (solver settings,
// sub-steps, shapes, contact handling) moves this hash: update it in the same commit and say so.
constexpr std::uint64_t GOLDEN_VEHICLE_STATE = 3135463929607334009ull;

TEST(Determinism, AFixedScriptedRunEndsInTheCheckedInState) {
    const VehicleRun run = DriveVehicleAndHash();
    EXPECT_EQ(PhysicsStateDump::Hash(run.finalState), GOLDEN_VEHICLE_STATE) << run.finalState;
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
