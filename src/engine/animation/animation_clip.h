#pragma once
// Keyframed bone rotations: each track names a bone by its path below the animated object and
// lists (time, local rotation) keys, read with spherical interpolation between keys. A looping
// clip wraps its time over `length`; a clip that does not loop holds its last pose.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

class AnimationClip {
public:
    struct Key {
        float time = 0.0f;
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Track {
        std::string bone;  // path below the animated object
        std::vector<Key> keys;
    };

    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<Track> tracks;

    // The clip time a state's running time maps to.
    float ClipTime(float time) const;
    // The rotation of one track at a clip time (identity for a track without keys).
    Quat Sample(const Track& track, float clipTime) const;

    // {"name", "length", "loop", "tracks": [{"bone": path, "keys": [[time, [x, y, z]], ...]}]},
    // rotations as Euler degrees. Nothing, with a logged error, when malformed.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& json);
};

}  // namespace Vantoro::Engine
