/*
 * Finds the two keys around a time by binary search and interpolates between them. Linear and
 * Parse both build their curve through the sorting constructor, which gives Evaluate the order its
 * search relies on.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>


namespace Vantoro::Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Here time lies strictly inside the key range, so next is a real key with one before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys (0, 10) and (4, 30) read at time 1 give 10 + 20 * 1 / 4 = 15.
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

std::string AnimationCurve::Parse(const nlohmann::json& value, AnimationCurve& curve) {
    std::vector<Key> keys;
    if (value.is_array())
        for (const auto& k : value)
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                keys.push_back({k[0].get<float>(), k[1].get<float>()});
    // Malformed entries were skipped above, so a count that differs from the list's size reveals
    // them; curve is still untouched at this point.
    if (!value.is_array() || keys.size() != value.size() || keys.empty()) return "expected a list of [time, value] pairs";
    curve = AnimationCurve(std::move(keys));
    return {};
}

}  // namespace Vantoro::Engine
