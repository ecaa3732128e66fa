// One frame (two physics steps) of the shipped rider on a still stand: alive, the four limb
// solves, the animator, the head and the collider that follows the pelvis; as a ragdoll, eleven
// simulated bones on their joints with the physical limb drives.
#include <benchmark/benchmark.h>

#include "bike_fixture.h"
#include "core/events/event_names.h"
#include "engine/platform/log.h"

namespace Vantoro::Gameplay::Rider::Testing {
namespace {

void RiderFrameAlive(benchmark::State& state) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    BikeFixture stand;
    stand.Frames(5);
    for (auto _ : state) stand.Frames();
}
BENCHMARK(RiderFrameAlive)->Unit(benchmark::kMicrosecond);

void RiderFrameFlyingRagdoll(benchmark::State& state) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    BikeFixture stand(1.0f);
    stand.Frames(2);
    Core::EventManager::Trigger(Core::Events::RAGDOLL);
    int frames = 0;
    for (auto _ : state) {
        // Thrown up again every two seconds, so the bones fly and land instead of falling asleep.
        if (frames++ % 60 == 0)
            for (auto& part : stand.ragdoll().ragdollObjects)
                if (part.rigidbody && !part.rigidbody->isKinematic()) part.rigidbody->SetVelocity(Engine::Vec3(0, 5, 1));
        stand.Frames();
    }
}
BENCHMARK(RiderFrameFlyingRagdoll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vantoro::Gameplay::Rider::Testing
