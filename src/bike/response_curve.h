#pragma once
// A tuning curve: value by input, straight lines between keys, flat beyond the first and last key.
// Templates give it as a list of [input, value] pairs.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vantoro::Gameplay::Bike {

class ResponseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    // 1 at 0 falling to 0 at 1.
    static ResponseCurve LinearDown() { return ResponseCurve({{0.0f, 1.0f}, {1.0f, 0.0f}}); }
    ResponseCurve() = default;
    explicit ResponseCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

    // The form templates give: what was wrong with `value`, empty when `out` took it.
    static constexpr const char* FORM = "a list of [input, value] pairs";
    static std::string Parse(const nlohmann::json& value, ResponseCurve& out);

private:
    std::vector<Key> keys_;
};

}  // namespace Vantoro::Gameplay::Bike
