// One scripted run of destruction: 30 glass panes shattering and 10 TNT boxes going off among
// loose crates, a frame apart, in a headless scene with physics and the shipped effect pools.
// Reported: the worst frame of the run, and the allocations a detonation makes once the pools and
// the pieces are warm (a first run breaks and blows up everything, the level is rebuilt, and the
// second run is the one measured).
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/core_components.h"
#include "core/events/event_manager.h"
#include "core/events/event_names.h"
#include "core/pools/pools.h"
#include "core/startup.h"
#include "core/state/play_session_state.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_library.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "objects/breakables/breakable.h"
#include "objects/breakables/tnt_object.h"
#include "objects/level_object_settings.h"
#include "objects/physics_utils.h"

namespace {
// Counts calls to operator new, not bytes, and never goes down on a delete, so memory freed at
// once still shows. Readers take the difference around a call, which also includes allocations
// other threads make meanwhile.
std::atomic<long long> allocations{0};
}

// The counting operator new hands out malloc'd memory, so every delete frees it; GCC cannot see
// the pairing across the replaced functions and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be thrown as out of memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
    // alignment 32 become (40 + 31) / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released by plain free too, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using namespace Vantoro;

constexpr int PANES = 30;
// Tied to PANES: Run sets off a charge on frames 0, 3, ... 27, which is exactly 10 in 30 frames.
// With 20 panes only 7 would go off, while the averages would still divide by 10.
constexpr int CHARGES = 10;
constexpr float FRAME = 1.0f / 30.0f;

// Owns the engine and the level built in it. The constructor sets up the scene, Run wrecks it and
// Rebuild restores it, so a Rebuild belongs between two runs.
struct DestructionScene {
    DestructionScene() {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        engine.AddSubsystem(std::make_unique<Engine::AssetSystem>());
        engine.AddSubsystem(std::make_unique<Engine::PhysicsWorld>(engine));
        // Comes before the templates are instantiated, since nodes name their components by type,
        // as "Pools" does below.
        Core::RegisterGameComponents(Engine::ComponentRegistry::Global());
        Core::Startup::CreatePersistentRoot(engine);
        Core::PlaySessionState::SetCurrent(&state);
        // In nlohmann's brace form, pairs that start with a string become object members; the
        // extra braces make "components" and "children" arrays of one object.
        const nlohmann::json pools = {{"name", "Pools"},
                                      {"components", {{{"type", "Pools"}}}},
                                      {"children", {{{"template", "Scenes/Common/EffectPools"}}}}};
        Engine::TemplateLibrary::Global().InstantiateNode(engine, pools, "bench", nullptr, nullptr);
        Place("Objects/Surfaces/Flat16", {0, -0.4f, 0}, false);
        // The panes stand from z = -40 to 47 and the charges from 60 to 132, so the two rows do
        // not overlap.
        for (int i = 0; i < PANES; ++i)
            panes.push_back(Place("Objects/Breakables/GlassSmall", {0, 0, -40.0f + 3.0f * i}, false)->GetComponent<Objects::Breakable>());
        for (int i = 0; i < CHARGES; ++i) {
            charges.push_back(Place("Objects/Breakables/TntCrate", {0, 0, 60.0f + 8.0f * i}, false)->GetComponent<Objects::TntObject>());
            // Three crates are stacked 1.5 beyond each charge: for i = 2 the charge is at z = 76
            // and its crates at 77.5, at heights 0, 1.1 and 2.2.
            for (int j = 0; j < 3; ++j) Place("Objects/Props/Crate", {0, 1.1f * j, 61.5f + 8.0f * i}, true);
        }
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        engine.Tick(FRAME);
    }
    // The body runs before the members are destroyed, so the current pointer is cleared while
    // state still exists.
    ~DestructionScene() { Core::PlaySessionState::SetCurrent(nullptr); }

    // The path must name a template whose object carries LevelObjectSettings, as both are used
    // directly. The position goes into the transform and the settings alike, and gravity and type
    // are filled in before SetType is called.
    Engine::SceneObject* Place(const std::string& path, Engine::Vec3 at, bool gravity) {
        auto* object = Engine::TemplateLibrary::Global().Instantiate(engine, path);
        object->transform().SetPosition(at);
        auto* settings = object->GetComponent<Objects::LevelObjectSettings>();
        settings->SetPosionAndRotation(at, object->transform().localRotation());
        settings->gravity = gravity;
        if (object->GetComponent<Objects::Breakable>()) settings->type = Level::ObjectType::Breakable;
        settings->SetType();
        // Kept so that Rebuild can reach every placed object, the floor and crates included.
        placed.emplace_back(settings);
        return object;
    }

    // One pane shatters each frame, and every third frame a box goes off; returns the worst frame.
    double Run(long long& detonationAllocations, long long& shatterAllocations) {
        double worst = 0.0;
        int nextCharge = 0;
        for (int frame = 0; frame < PANES; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const long long beforeShatter = allocations.load();
            // Each pane is hit once per run. The count around this call leaves out whatever the
            // later Tick allocates; both totals are added to, not reset, so they build up over
            // runs.
            panes[static_cast<std::size_t>(frame)]->Hit(100.0f, *rock, nullptr, false);
            shatterAllocations += allocations.load() - beforeShatter;
            if (frame % 3 == 0 && nextCharge < CHARGES) {
                const long long before = allocations.load();
                charges[static_cast<std::size_t>(nextCharge++)]->ActivateByToggle();
                detonationAllocations += allocations.load() - before;
            }
            engine.Tick(FRAME);
            // The frame's time covers the hit, any detonation and the tick together.
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // Two simulated seconds for the debris and effects to play on. They do not enter the worst
        // frame, but they do count in the benchmark's own time.
        for (int i = 0; i < 60; ++i) engine.Tick(FRAME);
        return worst;
    }

    // What the level host does on a retry: everything back on, then every object to its start.
    void Rebuild() {
        Core::EventManager::Trigger(Core::Events::REBUILD_LEVEL);
        // An empty reference is skipped, and objects that are still on are left alone.
        for (auto& settings : placed)
            if (settings && !settings->sceneObject().activeSelf()) settings->sceneObject().SetActive(true);
        Core::EventManager::Trigger(Core::Events::RESET_OBJECTS);
        Core::EventManager::Trigger(Core::Events::SETUP_OBJECTS);
        Core::EventManager::Trigger(Core::Events::TOGGLE_GRAVITY);
        engine.Tick(FRAME);
    }

    Core::PlaySessionState state;
    // Members are built in this order and destroyed in reverse: state outlives the engine, and the
    // references in placed go before it.
    Engine::Engine engine{Engine::EngineConfig{true}};
    std::vector<Engine::Ref<Objects::LevelObjectSettings>> placed;
    std::vector<Objects::Breakable*> panes;
    std::vector<Objects::TntObject*> charges;
    // Must stay declared after engine, which its initialiser uses. It is only passed to Hit as the
    // other object and is not in placed.
    Engine::SceneObject* rock = &engine.CreateObject("Rock");
};

void BM_ShatterAndExplode(benchmark::State& st) {
    DestructionScene scene;
    long long warmup = 0;
    long long warmupShatters = 0;
    scene.Run(warmup, warmupShatters);
    scene.Rebuild();
    double worst = 0.0;
    long long detonationAllocations = 0;
    long long shatterAllocations = 0;
    long long runs = 0;
    for (auto _ : st) {
        worst = std::max(worst, scene.Run(detonationAllocations, shatterAllocations));
        ++runs;
        // The rebuild stays out of the time, and out of the allocation totals as well, since those
        // are taken only around calls inside Run.
        st.PauseTiming();
        scene.Rebuild();
        st.ResumeTiming();
    }
    st.counters["worst_frame_ms"] = worst * 1000.0;
    // Five iterations of 10 charges make 50 explosions, so 100 counted allocations would give 2
    // each.
    st.counters["allocs_per_explosion"] = static_cast<double>(detonationAllocations) / static_cast<double>(runs * CHARGES);
    st.counters["first_run_allocs_per_explosion"] = static_cast<double>(warmup) / CHARGES;
    st.counters["allocs_per_shatter"] = static_cast<double>(shatterAllocations) / static_cast<double>(runs * PANES);
    st.counters["first_run_allocs_per_shatter"] = static_cast<double>(warmupShatters) / PANES;
    // Where a detonation's allocations come from: a bare hand-out of a fire from its pool, the
    // blast's overlap query on the shared buffer, and the blast with its pushes.
    {
        auto* pools = Core::Pools::instance();
        long long b = allocations.load();
        auto* t = pools->GetAndActivate(Core::PoolableId::ExplosionFire, {0, 0, 0});
        // Read before the fire is switched off, so the figure holds the hand-out alone.
        st.counters["pool_handout_allocs"] = static_cast<double>(allocations.load() - b);
        t->sceneObject().SetActive(false);
        auto* world = Engine::PhysicsWorld::Of(scene.engine);
        // The baseline is taken afresh for each probe, which keeps earlier steps out of its
        // figure.
        b = allocations.load();
        // Centred on z = 60, where the first charge stands.
        Objects::PhysicsUtils::OverlapSphere(*world, {0, 0, 60}, 5.0f);
        st.counters["blast_query_allocs"] = static_cast<double>(allocations.load() - b);
        scene.Rebuild();
        b = allocations.load();
        // Calls the blast directly, whereas Run goes through ActivateByToggle, so the two figures
        // can differ.
        scene.charges.front()->Explosion();
        st.counters["blast_allocs"] = static_cast<double>(allocations.load() - b);
    }
}
// The fixed count makes the averages cover the same 150 shatters and 50 detonations every time.
BENCHMARK(BM_ShatterAndExplode)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
