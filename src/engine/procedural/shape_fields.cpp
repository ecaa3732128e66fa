/*
 * Turns json values into typed shape parameters while building a text key from the results. The
 * single-value getters go through Read and then append the value they return, so a field left out
 * and one set to its default give the same key. Point lists go through PointList, which checks its
 * entries itself. The json is held by reference and must outlive this object, and the order of
 * calls decides the order of the key.
 */
#include "engine/procedural/shape_fields.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/field_value_parse.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine::Procedural {

// Leaves the key alone, so a caller that branches on the answer must go on to read fields that
// tell the branches apart.
bool ShapeFields::Has(const std::string& name) const { return values_.contains(name); }

template <class V>
V ShapeFields::Read(const std::string& name, V fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    V value{};
    // An empty string means success. On failure the fallback is returned, not whatever the parse
    // left in `value`.
    if (std::string problem = FieldParse::Read(*it, value); !problem.empty()) {
        Log::Error("ProceduralMesh::Read", "{}: '{}': {}", owner_, name, problem);
        return fallback;
    }
    return value;
}

void ShapeFields::AddToKey(const std::string& name, float value) {
    // Enough for a float's hex form, such as -0x1.fffffep+127.
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));  // exact, so no two values share a key
    key_ += name + '=' + text + ';';
}

float ShapeFields::Float(const std::string& name, float fallback) {
    const float value = Read<float>(name, fallback);
    AddToKey(name, value);
    return value;
}

int ShapeFields::Int(const std::string& name, int fallback) {
    const int value = Read<int>(name, fallback);
    key_ += name + '=' + std::to_string(value) + ';';
    return value;
}

bool ShapeFields::Bool(const std::string& name, bool fallback) {
    const bool value = Read<bool>(name, fallback);
    key_ += name + (value ? "=1;" : "=0;");
    return value;
}

std::string ShapeFields::String(const std::string& name, const std::string& fallback) {
    std::string value = Read<std::string>(name, fallback);
    key_ += name + "='" + value + "';";
    return value;
}

Vec3 ShapeFields::Vector3(const std::string& name, Vec3 fallback) {
    const Vec3 value = Read<Vec3>(name, fallback);
    // The three entries share one name; only their order tells x, y and z apart.
    for (int i = 0; i < 3; ++i) AddToKey(name, value[i]);
    return value;
}

Vec4 ShapeFields::Color(const std::string& name, Vec4 fallback) {
    const Vec4 value = Read<Vec4>(name, fallback);
    for (int i = 0; i < 4; ++i) AddToKey(name, value[i]);
    return value;
}

// Returns the well-formed points in list order, or an empty list when the field is absent or not
// an array.
std::vector<std::vector<float>> ShapeFields::PointList(const std::string& name, std::size_t size) {
    std::vector<std::vector<float>> points;
    auto found = values_.find(name);
    if (found == values_.end()) return points;
    const nlohmann::json* raw = &*found;
    if (!raw->is_array()) {
        Log::Error("ProceduralMesh::Read", "{}: '{}' should be a list of points", owner_, name);
        return points;
    }
    for (const auto& entry : *raw) {
        if (!entry.is_array() || entry.size() != size ||
            !std::all_of(entry.begin(), entry.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            Log::Error("ProceduralMesh::Read", "{}: '{}' holds {} which is not a point of {} numbers", owner_, name,
                       entry.dump(), size);
            continue;
        }
        std::vector<float> point;
        for (const auto& v : entry) point.push_back(v.get<float>());
        // Only accepted points reach the key, so a list with a bad entry has the same key as that
        // list without it.
        for (float v : point) AddToKey(name, v);
        points.push_back(std::move(point));
    }
    return points;
}

std::vector<Vec2> ShapeFields::Points2(const std::string& name) {
    std::vector<Vec2> out;
    // PointList lets through only entries of exactly the requested size, so both indices exist.
    for (const auto& p : PointList(name, 2)) out.emplace_back(p[0], p[1]);
    return out;
}

std::vector<Vec3> ShapeFields::Points3(const std::string& name) {
    std::vector<Vec3> out;
    for (const auto& p : PointList(name, 3)) out.emplace_back(p[0], p[1], p[2]);
    return out;
}

}  // namespace Vantoro::Engine::Procedural
