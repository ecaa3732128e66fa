/*
 * Encodes a signal as a mono 16-bit PCM WAV file held in a string: a 44-byte header, then the
 * samples.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vantoro::Tools::Synth {

namespace {
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first whatever the machine's own order: 44100 in 4 bytes becomes 44 AC 00 00 in
    // hex.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

std::string WavWriter::Encode(const SynthSignal& signal) {
    constexpr std::uint32_t CHANNELS = 1;
    constexpr std::uint32_t BITS = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.samples().size()) * BITS / 8;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 and not 44.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, CHANNELS, 2);
    PutLittleEndian(out, SynthSignal::SAMPLE_RATE, 4);
    PutLittleEndian(out, SynthSignal::SAMPLE_RATE * CHANNELS * BITS / 8, 4);
    PutLittleEndian(out, CHANNELS * BITS / 8, 2);
    PutLittleEndian(out, BITS, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float s : signal.samples()) {
        // Clamping first stops louder samples from wrapping round to the opposite sign.
        const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return out;
}

}  // namespace Vantoro::Tools::Synth
