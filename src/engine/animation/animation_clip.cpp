/*
 * Turns a JSON clip into rotation keys and reads them back at a given time. FromJson gives up on
 * the first bad track or key, so a caller gets a whole clip or none. At run time ClipTime maps a
 * running time into the clip, and Sample blends the two keys around the result.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/rotation.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

std::optional<AnimationClip::Key> ReadKey(const nlohmann::json& key) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_array() || key[1].size() != 3)
        return std::nullopt;
    Vec3 euler;
    for (int i = 0; i < 3; ++i) {
        if (!key[1][static_cast<std::size_t>(i)].is_number()) return std::nullopt;
        euler[i] = key[1][static_cast<std::size_t>(i)].get<float>();
    }
    return AnimationClip::Key{key[0].get<float>(), QuatFromEuler(euler)};
}

std::optional<AnimationClip::Track> ReadTrack(const nlohmann::json& track) {
    if (!track.is_object() || !track.contains("bone") || !track["bone"].is_string() || !track.contains("keys") ||
        !track["keys"].is_array())
        return std::nullopt;
    AnimationClip::Track out{track["bone"].get<std::string>(), {}};
    for (const auto& key : track["keys"]) {
        auto k = ReadKey(key);
        if (!k) return std::nullopt;
        out.keys.push_back(*k);
    }
    // Sample searches by time, so keys must be in order however the file lists them. The stable
    // sort keeps keys of equal time as listed, which makes such a pair inside a track a jump from
    // the first to the second.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const AnimationClip::Key& a, const AnimationClip::Key& b) { return a.time < b.time; });
    return out;
}

}  // namespace

float AnimationClip::ClipTime(float time) const {
    // A zero length would make fmod return NaN, and a negative one would give clamp a reversed
    // range.
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(time, 0.0f, length);
    const float wrapped = std::fmod(time, length);
    // fmod keeps the sign of its first argument: with length 2, a time of 5 wraps to 1, but -0.5
    // stays -0.5 and needs the length added to become 1.5.
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

Quat AnimationClip::Sample(const Track& track, float clipTime) const {
    const auto& keys = track.keys;
    if (keys.empty()) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (clipTime <= keys.front().time) return keys.front().rotation;
    if (clipTime >= keys.back().time) return keys.back().rotation;
    // The returns above leave clipTime strictly between the first and last key, so next is a real
    // key with another before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), clipTime,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // With keys at 0 and 2, a clipTime of 0.5 gives a factor of 0.25.
    return span > 0.0f ? Slerp(a.rotation, b.rotation, (clipTime - a.time) / span) : b.rotation;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        Log::Error("AnimationClip::FromJson", "a clip needs a \"name\"");
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = json["name"].get<std::string>();
    if (auto length = json.find("length"); length != json.end()) {
        if (!length->is_number() || length->get<float>() <= 0.0f) {
            Log::Error("AnimationClip::FromJson", "clip '{}': \"length\" must be a positive number", clip.name);
            return std::nullopt;
        }
        clip.length = length->get<float>();
    }
    // A "loop" that is not a boolean is ignored rather than rejected, so the clip keeps looping.
    if (auto loop = json.find("loop"); loop != json.end() && loop->is_boolean()) clip.loop = loop->get<bool>();
    const auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array()) {
        Log::Error("AnimationClip::FromJson", "clip '{}': \"tracks\" must be a list", clip.name);
        return std::nullopt;
    }
    for (const auto& t : *tracks) {
        auto track = ReadTrack(t);
        if (!track) {
            Log::Error("AnimationClip::FromJson", "clip '{}': a track needs a \"bone\" and keys [time, [x, y, z]]",
                       clip.name);
            return std::nullopt;
        }
        clip.tracks.push_back(std::move(*track));
    }
    return clip;
}

}  // namespace Vantoro::Engine
