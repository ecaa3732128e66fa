// Creating and destroying objects: N plain objects, or N with a box collider and a rigidbody,
// made in one frame and destroyed (deferred, as gameplay does) in the next, after one untimed round
// (the steady state of a game that makes and frees objects all along). The cost per object
// should not grow with N. The frames take no time, so no physics step runs: stepping N bodies is
// the physics benchmark's business, and its cost per body grows with Bullet's broadphase tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

constexpr float NO_TIME = 0.0f;
constexpr float SPACING = 3.0f;  // apart, so bodies never touch and no contact work is measured

Vec3 GridPosition(int i) {
    return {SPACING * static_cast<float>(i % 100), SPACING * static_cast<float>((i / 100) % 100),
            SPACING * static_cast<float>(i / 10000)};
}

template <typename Populate>
void CreateAndDestroy(benchmark::State& state, bool physics, Populate populate) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(EngineConfig{true});
    if (physics) engine.AddSubsystem(std::make_unique<PhysicsWorld>(engine));
    std::vector<SceneObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    auto round = [&] {
        objects.clear();
        for (int i = 0; i < count; ++i) {
            SceneObject& object = engine.CreateObject("Object");
            object.transform().SetPosition(GridPosition(i));
            populate(object);
            objects.push_back(&object);
        }
        engine.Tick(NO_TIME);
        for (SceneObject* object : objects) engine.Destroy(*object);
        engine.Tick(NO_TIME);
    };
    // One untimed round first: the timed ones then measure the steady state of a game that makes and
    // frees objects all along, not the first touch of fresh memory pages.
    round();
    for (auto _ : state) round();
    // Objects made and destroyed per second; its inverse is the cost per object.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_CreateDestroyPlainObjects(benchmark::State& state) {
    CreateAndDestroy(state, false, [](SceneObject&) {});
}
BENCHMARK(BM_CreateDestroyPlainObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CreateDestroyBodies(benchmark::State& state) {
    CreateAndDestroy(state, true, [](SceneObject& object) {
        object.AddComponent<BoxCollider>();
        object.AddComponent<Rigidbody>()->SetUseGravity(false);
    });
}
BENCHMARK(BM_CreateDestroyBodies)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vantoro::Engine
