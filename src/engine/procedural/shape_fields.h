#pragma once
// Reads a shape's parameters from the template's values and writes down every value it read, in
// order, as the cache key: two components asking for the same shape get the same key whatever
// else their fields hold. A value of the wrong kind is logged and the default used.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math_types.h"

namespace Vantoro::Engine::Procedural {

class ShapeFields {
public:
    ShapeFields(const nlohmann::json& values, std::string owner) : values_(values), owner_(std::move(owner)) {}

    bool Has(const std::string& name) const;
    float Float(const std::string& name, float fallback);
    int Int(const std::string& name, int fallback);
    bool Bool(const std::string& name, bool fallback);
    std::string String(const std::string& name, const std::string& fallback);
    Vec3 Vector3(const std::string& name, Vec3 fallback);
    Vec4 Color(const std::string& name, Vec4 fallback);
    // A list of [x, y] or [x, y, z] points; malformed entries are reported and left out.
    std::vector<Vec2> Points2(const std::string& name);
    std::vector<Vec3> Points3(const std::string& name);

    const std::string& key() const { return key_; }
    void AddToKey(const std::string& name, float value);

private:
    std::vector<std::vector<float>> PointList(const std::string& name, std::size_t size);
    template <class V>
    V Read(const std::string& name, V fallback) const;

    const nlohmann::json& values_;
    std::string owner_;
    std::string key_;
};

}  // namespace Vantoro::Engine::Procedural
