#pragma once
// Decoded PCM sound: 16-bit, mono or stereo. Clips are shared between the sources that play them;
// the backends upload a clip once and keep it while anything still holds it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Vantoro::Engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Samples in [-1, 1], interleaved when stereo; values outside are clipped.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                std::span<const float> samples);
    // Any WAV that SDL reads, converted to 16-bit; more than two channels are mixed down to stereo.
    // Null (and a logged error) when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace Vantoro::Engine
