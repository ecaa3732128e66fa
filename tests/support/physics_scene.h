/*
 * Builds a small physics world for a test and records what its bodies report. PhysicsScene owns
 * the engine, and its shorthands attach a collider first and then, for dynamic bodies, a Rigidbody
 * with its mass. Step drives the engine, and a ContactLog added to an object stores each callback
 * in order of arrival, so a test can build, step and then compare the entries.
 */
#pragma once
// A headless engine with a physics world, and shorthands for the bodies the tests build.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine::Testing {

class PhysicsScene {
public:
    // Step hands this same length to Tick, which is what makes one tick equal one fixed step.
    static constexpr float STEP = Time::DEFAULT_FIXED_DELTA_TIME;

    PhysicsScene() : engine_(EngineConfig{true}), world_(engine_.AddSubsystem(std::make_unique<PhysicsWorld>(engine_))) {}

    Engine& engine() { return engine_; }
    PhysicsWorld& world() { return world_; }

    // One fixed physics step per call.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine_.Tick(STEP);
    }

    // A null parent makes a root object. The object gets a collider but no Rigidbody; DynamicBox
    // adds that on top.
    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, Transform* parent = nullptr) {
        SceneObject& object = parent ? engine_.CreateChild(name, *parent) : engine_.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }
    // The centre lies half the one-unit thickness below the surface: Ground(2) is centred at y 1.5
    // and spans 1 to 2.
    SceneObject& Ground(float top = 0.0f) { return Box("Ground", Vec3(0, top - 0.5f, 0), Vec3(40, 1, 40)); }
    Rigidbody& DynamicBox(const std::string& name, Vec3 position, Vec3 size = VEC3_ONE, float mass = 1.0f) {
        Rigidbody& body = *Box(name, position, size).AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
    Rigidbody& DynamicSphere(const std::string& name, Vec3 position, float radius, float mass = 1.0f) {
        SceneObject& object = engine_.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>()->SetRadius(radius);
        Rigidbody& body = *object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

private:
    // Must stay declared before world_, which is bound to a subsystem added to this engine during
    // construction.
    Engine engine_;
    PhysicsWorld& world_;
};

// Records the callbacks its object receives, with the fixed-step number they arrived on.
class ContactLog : public Component {
public:
    struct Entry {
        std::string what;
        std::string other;
        std::int64_t step;
        float impulse;
        float relativeSpeed;
        Vec3 normal;
    };
    std::vector<Entry> entries;
    // Counts FixedUpdate calls, so an entry logged before the first one carries 0.
    std::int64_t step = 0;

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : entries) kinds.push_back(e.what);
        return kinds;
    }
    // Null when nothing of that kind arrived. The pointer leads into entries and can dangle once
    // another callback makes the vector grow, so read it before stepping again.
    const Entry* First(const std::string& what) const {
        for (const auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }

protected:
    void FixedUpdate() override { ++step; }
    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    // Triggers hand over no Collision, so impulse, speed and normal are stored as zero.
    void OnTriggerEnter(Collider& other) override { entries.push_back({"trigger enter", other.sceneObject().name(), step, 0, 0, {}}); }
    void OnTriggerStay(Collider& other) override { entries.push_back({"trigger stay", other.sceneObject().name(), step, 0, 0, {}}); }
    void OnTriggerExit(Collider& other) override { entries.push_back({"trigger exit", other.sceneObject().name(), step, 0, 0, {}}); }

private:
    void Add(const char* what, const Collision& c) {
        // Keeps the first contact's normal only; a collision without contacts gets a zero normal
        // instead of reading contact 0.
        const Vec3 normal = c.contactCount() > 0 ? c.GetContact(0).normal : VEC3_ZERO;
        entries.push_back({what, c.gameObject().name(), step, glm::length(c.impulse()), glm::length(c.relativeVelocity()), normal});
    }
};

}  // namespace Vantoro::Engine::Testing
