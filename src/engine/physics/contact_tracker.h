#pragma once
// Follows which collider pairs touch, across the sub-steps of a physics step, and turns that into
// enter / stay / exit callbacks. A pair touched in any sub-step counts as touching for the step,
// so short impacts are not lost; the impulse is summed over the step and the relative velocity is
// the one just before the pair first touched in it. Pairs of a collider that leaves the world are
// forgotten without an exit.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/ref.h"

class btDispatcher;
class btManifoldPoint;
class btPersistentManifold;

namespace Vantoro::Engine {

class Collider;
class Component;
class SceneObject;

class ContactTracker {
public:
    void BeginStep() { ++step_; }
    void RecordSubstep(btDispatcher& dispatcher, int substep);
    void Dispatch();
    void ForgetCollider(const Collider& collider);

private:
    enum class Phase { Enter, Stay, Exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider> a;  // the collider with the lower serial
        Ref<Collider> b;
        bool trigger = false;
        bool touching = false;     // as of the last dispatched step
        std::uint64_t touchedStep = 0;
        int substep = -1;
        Collision seenFromA;  // points, normals and relative velocity as A sees them
    };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a;  // checked before the raw pointers inside the collision are touched
        Ref<Collider> b;
        Collision seenFromA;
    };

    void RecordManifold(const btPersistentManifold& manifold, int substep);
    void RecordPoint(Collider& a, Collider& b, const btManifoldPoint& point, bool flipped, bool trigger, int substep);
    void Deliver(const Event& event);
    void DeliverSide(Phase phase, bool trigger, const Collision& collision);
    void CollectReceivers(const Collider& collider);
    static Vec3 PointVelocity(const Collider& collider, Vec3 point);

    std::map<Key, Pair> pairs_;
    std::vector<Event> events_;
    std::vector<Ref<Component>> receivers_;
    std::uint64_t step_ = 0;
};

}  // namespace Vantoro::Engine
