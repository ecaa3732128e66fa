#pragma once
// A value over time given by keys and read with straight lines between them: the tuning curves of
// the game (speed against a factor, a spring against a speed ratio). Before the first key it holds
// the first value, after the last the last; with no keys it reads 0.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vantoro::Engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

    // Reads [[time, value], ...] (a template field); returns what was wrong with the value, empty
    // when fine, and leaves `curve` as it was then.
    static std::string Parse(const nlohmann::json& value, AnimationCurve& curve);

private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace Vantoro::Engine
