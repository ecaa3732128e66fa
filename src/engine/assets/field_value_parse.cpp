/*
 * Turns JSON values into typed C++ values and words the message when one does not fit. Each Read
 * returns an empty string on success and otherwise a description of the problem, and it writes its
 * output only on success. The list and vector readers keep that rule by filling a local value and
 * assigning it at the end. Numbers bound for a float go through ReadFinite, while range limits are
 * checked apart, by OutOfRange.
 */
#include "engine/assets/field_value_parse.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace Vantoro::Engine::FieldParse {
namespace {

constexpr std::size_t MAX_DESCRIBED = 40;

// A float from a JSON number, refusing what a float cannot hold (NaN, infinities, 1e300).
std::string ReadFinite(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return WrongType("a number", value);
    const double wide = value.get<double>();
    const float narrow = static_cast<float>(wide);
    if (!std::isfinite(narrow)) return "not a finite number";
    out = narrow;
    return {};
}

template <typename V>
std::string ReadVector(const nlohmann::json& value, V& out, int length, const char* expected) {
    if (!value.is_array() || static_cast<int>(value.size()) != length) return WrongType(expected, value);
    V read{};
    for (int i = 0; i < length; ++i) {
        float component = 0.0f;
        // A wrong element type is reported with the whole array, so the message shows the expected
        // form: [1,"a"] for a Vec2 gives: expected [x, y], got [1,"a"]. A number too large for a
        // float keeps its own message, since the form was right.
        if (std::string problem = ReadFinite(value[static_cast<std::size_t>(i)], component); !problem.empty())
            return problem == "not a finite number" ? problem : WrongType(expected, value);
        read[i] = component;
    }
    out = read;
    return {};
}

std::string Number(float v) { return fmt::format("{}", v); }

}  // namespace

std::string Describe(const nlohmann::json& value) {
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw while the message is being built.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MAX_DESCRIBED) text = text.substr(0, MAX_DESCRIBED) + "...";
    return text;
}

std::string WrongType(const char* expected, const nlohmann::json& value) {
    return fmt::format("expected {}, got {}", expected, Describe(value));
}

std::string ChoiceProblem(const std::string& text, const std::vector<std::string>& names) {
    return fmt::format("'{}' is not one of {}", text, fmt::join(names, ", "));
}

std::string Read(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return WrongType("true or false", value);
    out = value.get<bool>();
    return {};
}

std::string Read(const nlohmann::json& value, int& out) {
    // Also refuses 5.0, which the parser stores as a floating-point number.
    if (!value.is_number_integer()) return WrongType("a whole number", value);
    const auto wide = value.get<std::int64_t>();
    // Values above INT64_MAX wrap when read as signed: 18446744073709551615 becomes -1 and would
    // pass the check below, so unsigned input is first tested in its own type.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        return WrongType("a whole number that fits 32 bits", value);
    if (wide < INT32_MIN || wide > INT32_MAX) return WrongType("a whole number that fits 32 bits", value);
    out = static_cast<int>(wide);
    return {};
}

std::string Read(const nlohmann::json& value, float& out) { return ReadFinite(value, out); }

std::string Read(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return WrongType("text", value);
    out = value.get<std::string>();
    return {};
}

std::string Read(const nlohmann::json& value, Vec2& out) { return ReadVector(value, out, 2, "[x, y]"); }

std::string Read(const nlohmann::json& value, Vec3& out) { return ReadVector(value, out, 3, "[x, y, z]"); }

std::string Read(const nlohmann::json& value, Vec4& out) {
    constexpr const char* EXPECTED = "[r, g, b] or [r, g, b, a]";
    if (value.is_array() && value.size() == 3) {
        Vec3 rgb;
        std::string problem = ReadVector(value, rgb, 3, EXPECTED);
        // A three-element value gets 1 as its fourth component, so [0.5, 0, 0] is stored as (0.5,
        // 0, 0, 1).
        if (problem.empty()) out = Vec4(rgb, 1.0f);
        return problem;
    }
    return ReadVector(value, out, 4, EXPECTED);
}

std::string Read(const nlohmann::json& value, std::vector<float>& out) {
    if (!value.is_array()) return WrongType("a list of numbers", value);
    std::vector<float> read;
    read.reserve(value.size());
    for (const auto& item : value) {
        float number = 0.0f;
        if (std::string problem = ReadFinite(item, number); !problem.empty())
            return problem == "not a finite number" ? "the list holds a number that is not finite"
                                                    : WrongType("a list of numbers", value);
        read.push_back(number);
    }
    out = std::move(read);
    return {};
}

std::string Read(const nlohmann::json& value, std::vector<std::string>& out) {
    if (!value.is_array() || !std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_string(); }))
        return WrongType("a list of texts", value);
    out = value.get<std::vector<std::string>>();
    return {};
}

std::string OutOfRange(float value, const FieldRange& range) {
    // Both ends belong to the range: with a maximum of 1000, 1000 passes and 1000.5 gives "1000.5
    // is above the maximum 1000".
    if (value < range.min) return fmt::format("{} is below the minimum {}", Number(value), Number(range.min));
    if (value > range.max) return fmt::format("{} is above the maximum {}", Number(value), Number(range.max));
    return {};
}

std::string Traits<std::vector<SceneObject*>>::Read(const nlohmann::json& value, std::vector<SceneObject*>& out,
                                                     const FieldReadContext& context) {
    if (!value.is_array()) return WrongType("a list of references", value);
    std::vector<SceneObject*> read;
    for (const auto& item : value) {
        std::string problem;
        SceneObject* object = context.ResolveObject(item, problem);
        if (!problem.empty()) return problem;
        // A null reference, or one climbing above a template that has no host, resolves to nothing
        // without a problem and is dropped, so the list can be shorter than the JSON array.
        if (object) read.push_back(object);
    }
    out = std::move(read);
    return {};
}

}  // namespace Vantoro::Engine::FieldParse
