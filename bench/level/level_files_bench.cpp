// Save and load of a level of N objects (20 object names, settings on half of them), beside raw
// liblzf on the same block in the same run: the ratios show what the object-stream layers and
// the file form cost on top of the compression.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <lzf.h>

#include "level/binary_saver.h"

namespace {

using namespace Vantoro::Level;

// CPU time of this thread, so the ratios hold on a machine busy with other work.
double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

LevelClass LargeLevel(std::int32_t count) {
    LevelClass level;
    level.name = "Bench-20250307030405PMD";
    level.bikePos = MyVector(0, 1, 0);
    level.bikeRot = MyQuaternion(0, 0, 0, 1);
    for (std::int32_t i = 0; i < count; ++i) {
        LevelObject object("Platform" + std::to_string(i % 20), MyVector(0, i * 0.5f, i * 2.0f), MyQuaternion(0, 0, 0, 1),
                           i % 3 == 0, 0.0f, static_cast<ObjectType>(i % 4), i, static_cast<LevelObjectLayer>(i % 3));
        if (i % 2 == 0) {
            object.data.emplace();
            object.data->Set("speed", 1.0f + i);
            object.data->Set("loop", i % 4 == 0);
            object.data->Set("target", MyVector(1, 2, 3));
            object.data->Set("links", std::vector<std::int32_t>{i, i + 1});
        }
        level.levelObjects.push_back(std::move(object));
    }
    return level;
}

struct Sample {
    LevelClass level;
    std::vector<std::uint8_t> payload;
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> block;
};

// With VANTORO_BENCH_LEVEL_FILES set to a folder, each level is also written there
// (bench_level_N.lvl), so a profiler can be run on one load of it by `vantoro-level check`.
void WriteForProfiling(const Sample& sample, std::int64_t count) {
    const char* folder = std::getenv("VANTORO_BENCH_LEVEL_FILES");
    if (!folder) return;
    std::ofstream(std::string(folder) + "/bench_level_" + std::to_string(count) + ".lvl", std::ios::binary)
        .write(reinterpret_cast<const char*>(sample.file.data()), static_cast<std::streamsize>(sample.file.size()));
}

const Sample& SampleOf(std::int64_t count) {
    static std::map<std::int64_t, Sample> samples;
    auto& sample = samples[count];
    if (sample.file.empty()) {
        sample.level = LargeLevel(static_cast<std::int32_t>(count));
        sample.payload = BinarySaver::SerializeToByteArray(sample.level);
        sample.file = BinarySaver::ToFileBytes(sample.level);
        sample.block = BinarySaver::UnwrapOuter(sample.file);
        WriteForProfiling(sample, count);
    }
    return sample;
}

// Best of a few runs of raw liblzf with a right-sized buffer, in CPU seconds.
template <typename Run>
double BestOf(Run run) {
    double best = 1e9;
    for (int i = 0; i < 15; ++i) {
        const double start = ThreadSeconds();
        run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

double RawDecompress(const Sample& sample) {
    std::vector<std::uint8_t> out(sample.payload.size());
    return BestOf([&] {
        benchmark::DoNotOptimize(lzf_decompress(sample.block.data(), static_cast<unsigned>(sample.block.size()), out.data(),
                                                static_cast<unsigned>(out.size())));
    });
}

double RawCompress(const Sample& sample) {
    std::vector<std::uint8_t> out(sample.payload.size() + sample.payload.size() / 16 + 64);
    return BestOf([&] {
        benchmark::DoNotOptimize(lzf_compress(sample.payload.data(), static_cast<unsigned>(sample.payload.size()), out.data(),
                                              static_cast<unsigned>(out.size())));
    });
}

// Times the body per iteration itself (CPU time), so the ratio to raw LZF can be reported beside it.
template <typename Body>
void Measure(benchmark::State& state, double rawSeconds, Body body) {
    double total = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        body();
        total += ThreadSeconds() - start;
    }
    const double perIteration = total / static_cast<double>(state.iterations());
    state.counters["raw_lzf_ms"] = rawSeconds * 1e3;
    state.counters["x_raw_lzf"] = perIteration / rawSeconds;
}

void LoadLevelFromFileBytes(benchmark::State& state) {
    const Sample& sample = SampleOf(state.range(0));
    state.counters["file_kB"] = static_cast<double>(sample.file.size()) / 1e3;
    state.counters["payload_kB"] = static_cast<double>(sample.payload.size()) / 1e3;
    Measure(state, RawDecompress(sample), [&] { benchmark::DoNotOptimize(BinarySaver::FromFileBytes(sample.file)); });
}
BENCHMARK(LoadLevelFromFileBytes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void SaveLevelToFileBytes(benchmark::State& state) {
    const Sample& sample = SampleOf(state.range(0));
    Measure(state, RawCompress(sample), [&] { benchmark::DoNotOptimize(BinarySaver::ToFileBytes(sample.level)); });
}
BENCHMARK(SaveLevelToFileBytes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
