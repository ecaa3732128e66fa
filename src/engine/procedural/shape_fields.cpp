#include "engine/procedural/shape_fields.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/template_fields.h"
#include "engine/platform/log.h"

namespace Vantoro::Engine::Procedural {

bool ShapeFields::Has(const std::string& name) const { return fields_.Has(name); }

void ShapeFields::AddToKey(const std::string& name, float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));  // exact, so no two values share a key
    key_ += name + '=' + text + ';';
}

float ShapeFields::Float(const std::string& name, float fallback) {
    const float value = fields_.Float(name, fallback);
    AddToKey(name, value);
    return value;
}

int ShapeFields::Int(const std::string& name, int fallback) {
    const int value = fields_.Int(name, fallback);
    key_ += name + '=' + std::to_string(value) + ';';
    return value;
}

bool ShapeFields::Bool(const std::string& name, bool fallback) {
    const bool value = fields_.Bool(name, fallback);
    key_ += name + (value ? "=1;" : "=0;");
    return value;
}

std::string ShapeFields::String(const std::string& name, const std::string& fallback) {
    std::string value = fields_.String(name, fallback);
    key_ += name + "='" + value + "';";
    return value;
}

Vec3 ShapeFields::Vector3(const std::string& name, Vec3 fallback) {
    const Vec3 value = fields_.Vector3(name, fallback);
    for (int i = 0; i < 3; ++i) AddToKey(name, value[i]);
    return value;
}

Vec4 ShapeFields::Color(const std::string& name, Vec4 fallback) {
    const Vec4 value = fields_.Color(name, fallback);
    for (int i = 0; i < 4; ++i) AddToKey(name, value[i]);
    return value;
}

std::vector<std::vector<float>> ShapeFields::PointList(const std::string& name, std::size_t size) {
    std::vector<std::vector<float>> points;
    const nlohmann::json* raw = fields_.Raw(name);
    if (!raw) return points;
    if (!raw->is_array()) {
        Log::Error("ShapeFields::PointList", "'{}' should be a list of points", name);
        return points;
    }
    for (const auto& entry : *raw) {
        if (!entry.is_array() || entry.size() != size ||
            !std::all_of(entry.begin(), entry.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            Log::Error("ShapeFields::PointList", "'{}' holds {} which is not a point of {} numbers", name, entry.dump(), size);
            continue;
        }
        std::vector<float> point;
        for (const auto& v : entry) point.push_back(v.get<float>());
        for (float v : point) AddToKey(name, v);
        points.push_back(std::move(point));
    }
    return points;
}

std::vector<Vec2> ShapeFields::Points2(const std::string& name) {
    std::vector<Vec2> out;
    for (const auto& p : PointList(name, 2)) out.emplace_back(p[0], p[1]);
    return out;
}

std::vector<Vec3> ShapeFields::Points3(const std::string& name) {
    std::vector<Vec3> out;
    for (const auto& p : PointList(name, 3)) out.emplace_back(p[0], p[1], p[2]);
    return out;
}

}  // namespace Vantoro::Engine::Procedural
