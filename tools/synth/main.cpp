// vantoro-synth OUTPUT_DIR: writes every game sound as a WAV file into OUTPUT_DIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/atomic_file.h"
#include "sound_bank.h"
#include "wav_writer.h"

using namespace Vantoro::Tools::Synth;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantoro-synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error) {
        std::fprintf(stderr, "vantoro-synth: cannot create %s: %s\n", outputDir.c_str(), error.message().c_str());
        return 1;
    }
    const auto& entries = SoundBank::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto path = (outputDir / entries[i].fileName).string();
        if (!Vantoro::Engine::WriteFileAtomically(path, WavWriter::Encode(SoundBank::Render(entries[i], i)))) {
            std::fprintf(stderr, "vantoro-synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
