#pragma once
// One placed object of a level record.
#include <cstdint>
#include <optional>
#include <string>

#include "level/level_object_layer.h"
#include "level/my_quaternion.h"
#include "level/my_vector.h"
#include "level/object_type.h"
#include "level/settings_table.h"

namespace Vantoro::Level {

struct LevelObject {
    std::int32_t uid = -1;
    std::string name;
    std::optional<MyVector> pos;
    std::optional<MyQuaternion> rot;
    float rotY = 0.0f;
    bool gravity = false;
    ObjectType type = ObjectType::Standard;
    LevelObjectLayer layer = LevelObjectLayer::Back;
    // Absent, not empty, when the object stores nothing.
    std::optional<SettingsTable> data;
    // The stored name was null, not empty; kept so that a re-save writes null again.
    bool nullName = false;

    LevelObject() = default;
    LevelObject(std::string name, MyVector pos, MyQuaternion rot, bool gravity, float rotY, ObjectType type,
                std::int32_t uid, LevelObjectLayer layer);
    bool operator==(const LevelObject&) const = default;
};

}  // namespace Vantoro::Level
