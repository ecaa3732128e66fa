/*
 * Runs one physics scene twice from scratch and compares a running hash of every body's position
 * and rotation after every step. A difference in a single bit at any step changes the input to the
 * hash. Both runs happen in the same process, and no expected hash is stored.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/hinge_joint.h"
#include "physics_scene.h"

namespace Vantoro::Engine::Testing {
namespace {

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
    return hash;
}

// A pile of boxes and a motorised wheel stepped for three seconds; returns a hash of every pose.
std::uint64_t SimulateAndHash() {
    PhysicsScene scene;
    scene.Ground();
    std::vector<Rigidbody*> bodies;
    // Boxes are stacked with small offsets so that they lean and collide. Box 4 starts at x = 0.1,
    // y = 4.8, z = 0.2.
    for (int i = 0; i < 12; ++i)
        bodies.push_back(&scene.DynamicBox("Box" + std::to_string(i), Vec3(0.1f * (i % 3), 0.6f + 1.05f * i, 0.05f * i)));
    Rigidbody& wheel = scene.DynamicSphere("Wheel", Vec3(0, 0.5f, 3), 0.5f, 4.0f);
    bodies.push_back(&wheel);
    auto* hinge = wheel.sceneObject().AddComponent<HingeJoint>();
    hinge->SetMotor({200.0f, 20.0f, false});
    hinge->SetUseMotor(true);
    // The 64-bit FNV offset basis, the usual start value for the prime used in Mix.
    std::uint64_t hash = 14695981039346656037ull;
    for (int step = 0; step < 180; ++step) {
        scene.Step();
        for (Rigidbody* body : bodies) {
            const Vec3 p = body->transform().position();
            const Quat q = body->transform().rotation();
            hash = Mix(Mix(hash, &p, sizeof p), &q, sizeof q);
        }
    }
    return hash;
}

TEST(Determinism, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
    const std::uint64_t first = SimulateAndHash();
    EXPECT_EQ(first, SimulateAndHash());
}

}  // namespace
}  // namespace Vantoro::Engine::Testing
