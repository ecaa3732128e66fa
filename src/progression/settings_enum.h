#pragma once
// Settings assets spell enumerations by name so that a typo is an error rather than a silent 0.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Vantoro::Progression {

template <typename E>
E ReadEnum(const nlohmann::json& record, const char* key, std::initializer_list<std::pair<const char*, E>> names) {
    const std::string name = record.at(key).get<std::string>();
    for (const auto& [text, value] : names) {
        if (name == text) return value;
    }
    throw std::invalid_argument(std::string("unknown ") + key + " '" + name + "'");
}

}  // namespace Vantoro::Progression
