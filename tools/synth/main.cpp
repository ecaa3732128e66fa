// vantoro-synth OUTPUT_DIR: writes every game sound as a WAV file into OUTPUT_DIR.
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/platform/atomic_file.h"
#include "sound_bank.h"
#include "wav_writer.h"

using namespace Vantoro::Tools::Synth;

// Renders, encodes and writes one bank entry at a time. The exit code is 0 for success or help, 1
// when the folder or a file cannot be written and 2 for bad arguments.
int main(int argc, char** argv) {
    std::string output;
    CLI::App cli{"Writes every game sound as a WAV file", "vantoro-synth"};
    cli.add_option("OUTPUT_DIR", output, "Folder for the WAV files (created when missing)")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first or asking for help would
        // exit with 2.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "vantoro-synth: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    const std::filesystem::path outputDir = output;
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error) {
        std::cerr << "vantoro-synth: cannot create " << outputDir.string() << ": " << error.message() << "\n";
        return 1;
    }
    const auto& entries = SoundBank::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto path = (outputDir / entries[i].fileName).string();
        // The position i also seeds the sound. A failed write ends the run and leaves the earlier
        // files in place.
        if (!Vantoro::Engine::WriteFileAtomically(path, WavWriter::Encode(SoundBank::Render(entries[i], i)))) {
            std::cerr << "vantoro-synth: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
