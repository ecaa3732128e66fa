#pragma once
// Follows which collider pairs touch, across the sub-steps of a physics step, and turns that into
// enter / stay / exit callbacks. A pair touched in any sub-step counts as touching for the step,
// so short impacts are not lost; the impulse is summed over the step and the relative velocity is
// the one just before the pair first touched in it. Pairs of a collider that leaves the world are
// forgotten without an exit: the collider takes a new pairing serial, so its old pairs match no
// live key and are dropped silently at the next dispatch. Within a step, exits are delivered after
// every enter and stay.
//
// Pairs sit in one flat list, found through a hash of the two serials; a manifold's points mostly
// belong to one pair, so the lookup is made once per manifold and collider pair. What each
// manifold gave is kept by its place in the dispatcher's list: a manifold the sub-step left
// untouched (both sides asleep) gives the same again, so it is not read a second time, and the
// pairs still receive its points in the same order as Bullet lists them, which keeps the impulse
// sums exact to the bit.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/ref.h"

class btPersistentManifold;

namespace Vantoro::Engine {

class BulletWorld;
class Collider;
class Component;
class ContactDispatcher;
class SceneObject;

class ContactTracker {
public:
    void BeginStep() { ++step_; }
    void RecordSubstep(const ContactDispatcher& dispatcher, const BulletWorld& world, int substep);
    void Dispatch();
    void ForgetCollider(Collider& collider);

private:
    enum class Phase { Enter, Stay, Exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return static_cast<std::size_t>(key.first * 0x9E3779B97F4A7C15ull ^ (key.second + (key.first << 6)));
        }
    };
    struct Pair {
        Key key;
        Ref<Collider> a;  // the collider with the lower serial
        Ref<Collider> b;
        bool trigger = false;
        bool touching = false;     // as of the last dispatched step
        std::uint64_t touchedStep = 0;
        int substep = -1;
        Collision seenFromA;  // points, normals and relative velocity as A sees them
    };
    // One point of a manifold as it reaches its pair.
    struct PointRecord {
        Key key;
        std::size_t pair = 0;  // where the pair was last found
        bool trigger = false;
        Vec3 impulse{0.0f};
        ContactPoint contact;  // as A sees it; its colliders are the pair's A and B
    };
    struct ManifoldRecord {
        std::uint64_t serial = 0;
        const btPersistentManifold* manifold = nullptr;
        int count = 0;
        std::array<PointRecord, 4> points;  // a Bullet manifold holds four points at most
    };
    // An enter or stay, read from its pair when delivered.
    struct Lasting {
        Phase phase;
        std::size_t pair;
    };
    // An exit, kept whole: its pair leaves the list before delivery.
    struct Ended {
        bool trigger;
        Ref<Collider> a;  // checked before the raw pointers inside the collision are touched
        Ref<Collider> b;
        Collision seenFromA;
    };

    void ReadManifold(const btPersistentManifold& manifold, ManifoldRecord& record);
    void Replay(ManifoldRecord& record, int substep);
    std::size_t PairIndex(const Key& key, std::size_t hint);
    void RecordPoint(Pair& pair, const PointRecord& point, int substep);
    // Whether both colliders still live under the serials the pair was keyed by.
    static bool Current(const Pair& pair);
    void RemoveAt(std::size_t index);
    void Deliver(Phase phase, bool trigger, const Ref<Collider>& a, const Ref<Collider>& b, const Collision& seenFromA);
    void DeliverSide(Phase phase, bool trigger, const Collision& collision);
    // Whether any of them may hear of the contact.
    bool CollectReceivers(const Collider& collider);
    static Vec3 PointVelocity(const Collider& collider, Vec3 point);

    std::vector<ManifoldRecord> manifolds_;  // by place in the dispatcher's list
    std::vector<Pair> pairs_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::vector<Lasting> lasting_;
    std::vector<Ended> exits_;
    std::vector<Ref<Component>> receivers_;
    std::uint64_t step_ = 0;
};

}  // namespace Vantoro::Engine
