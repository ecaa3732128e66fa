#pragma once
// Floats in JSON as their shortest text, so 0.72f reads "0.72" and not its double expansion.
#include <charconv>
#include <cstdlib>
#include <string>

namespace Vantoro::Level {

class JsonNumbers {
public:
    static std::string ShortestText(float value) {
        char text[32];
        auto result = std::to_chars(text, text + sizeof(text), value);
        return std::string(text, result.ptr);
    }
    // The double whose shortest text equals the float's, so writers print the float's digits.
    static double ForJson(float value) { return std::strtod(ShortestText(value).c_str(), nullptr); }
};

}  // namespace Vantoro::Level
