// Save and load of a 2,000-object level, beside raw LZF on the same payload: the ratio shows what
// the object-stream layers cost on top of the compression.
#include <benchmark/benchmark.h>

#include "level/binary_saver.h"
#include "level/lzf/lzf_block.h"

namespace {

using namespace Vantoro::Level;

LevelClass LargeLevel() {
    LevelClass level;
    level.name = "Bench-20250307030405PMD";
    level.bikePos = MyVector(0, 1, 0);
    level.bikeRot = MyQuaternion(0, 0, 0, 1);
    for (std::int32_t i = 0; i < 2000; ++i) {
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

const LevelClass& Level() {
    static const LevelClass level = LargeLevel();
    return level;
}

const std::vector<std::uint8_t>& Payload() {
    static const auto payload = BinarySaver::SerializeToByteArray(Level());
    return payload;
}

void SaveLevelToFileBytes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BinarySaver::ToFileBytes(Level()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Payload().size()));
}
BENCHMARK(SaveLevelToFileBytes);

void LoadLevelFromFileBytes(benchmark::State& state) {
    const auto file = BinarySaver::ToFileBytes(Level());
    for (auto _ : state) benchmark::DoNotOptimize(BinarySaver::FromFileBytes(file));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Payload().size()));
}
BENCHMARK(LoadLevelFromFileBytes);

void RawLzfCompressOfThePayload(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LzfBlock::Compress(Payload()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Payload().size()));
}
BENCHMARK(RawLzfCompressOfThePayload);

void RawLzfDecompressOfThePayload(benchmark::State& state) {
    const auto block = LzfBlock::Compress(Payload());
    for (auto _ : state) benchmark::DoNotOptimize(LzfBlock::Decompress(block));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Payload().size()));
}
BENCHMARK(RawLzfDecompressOfThePayload);

}  // namespace
