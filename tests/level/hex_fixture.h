#pragma once
// Reads the annotated hex of tests/level/fixtures (notation in fixtures/README.md).
#include <cstdint>
#include <string>
#include <vector>

namespace Vantoro::Level::Testing {

class HexFixture {
public:
    static std::vector<std::uint8_t> Parse(const std::string& text);
    static std::vector<std::uint8_t> Load(const std::string& name);
};

}  // namespace Vantoro::Level::Testing
