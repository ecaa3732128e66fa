/*
 * Makes sound clips of interleaved 16-bit samples, either from floats in memory or from a WAV
 * file. LoadWav has SDL read the file, converts it to at most two channels at its own rate and
 * keeps whole frames only; a file that fails is logged and gives null.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/log.h"

namespace Vantoro::Engine {

namespace {

constexpr int MAX_CHANNELS = 2;

// Clamping before scaling keeps the result within 16 bits. 0.5 scales to 16383.5, which lround
// takes to 16384, and -1 gives -32767.
std::int16_t ToPcm16(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Converts whatever SDL decoded into interleaved 16-bit at the same rate.
bool ConvertToPcm16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, int channels,
                    std::vector<std::int16_t>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0)
        return false;
    // SDL converts in place and the data can grow on the way by up to len_mult times, so the
    // buffer is sized for that and not for the input alone.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    out.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(std::clamp(channels, 1, MAX_CHANNELS)),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log::Error("AudioClip::LoadWav", "cannot read {}: {}", path, SDL_GetError());
        return nullptr;
    }
    const int channels = std::min<int>(spec.channels, MAX_CHANNELS);
    std::vector<std::int16_t> pcm;
    const bool converted = spec.freq > 0 && ConvertToPcm16(spec, data, length, channels, pcm);
    // The samples are already copied into pcm, so freeing here serves both the failing and the
    // successful path.
    SDL_FreeWAV(data);
    if (!converted || pcm.size() < static_cast<std::size_t>(channels)) {
        Log::Error("AudioClip::LoadWav", "cannot decode {}: no usable samples", path);
        return nullptr;
    }
    // Drops an incomplete last frame: 5 stereo samples become 4.
    pcm.resize(pcm.size() - pcm.size() % static_cast<std::size_t>(channels));
    return std::make_shared<AudioClip>(std::move(name), spec.freq, channels, std::move(pcm));
}

}  // namespace Vantoro::Engine
