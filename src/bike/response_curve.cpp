/*
 * Builds a piecewise linear curve from keys or JSON and evaluates it. The constructor sorts the
 * keys by time, which the binary search in Evaluate relies on, so pairs may be given in any order.
 */
#include "bike/response_curve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Vantoro::Gameplay::Bike {

ResponseCurve::ResponseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float ResponseCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as a negation so that a NaN input also ends here and never reaches the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The guards above ensure a key on both sides. LinearDown at 0.25 lies between (0, 1) and (1,
    // 0) and gives 0.75.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

std::string ResponseCurve::Parse(const nlohmann::json& value, ResponseCurve& out) {
    if (!value.is_array() || value.empty()) return std::string("expected ") + FORM;
    std::vector<Key> keys;
    for (const auto& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number())
            return std::string("expected ") + FORM + ", got " + pair.dump();
        keys.push_back({pair[0].get<float>(), pair[1].get<float>()});
    }
    // Reached only when every pair was valid, so a failed parse leaves out unchanged.
    out = ResponseCurve(std::move(keys));
    return {};
}

}  // namespace Vantoro::Gameplay::Bike
