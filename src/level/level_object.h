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

// The fields are stored in the file's member order (uid, name, pos, rot, rotY, gravity, type,
// layer, data) by the writer; here they are laid out so that a level of many objects packs
// tightly in memory.
struct LevelObject {
    std::string name;
    std::optional<MyVector> pos;
    std::optional<MyQuaternion> rot;
    float rotY = 0.0f;
    std::int32_t uid = -1;
    ObjectType type = ObjectType::Standard;
    LevelObjectLayer layer = LevelObjectLayer::Back;
    bool gravity = false;
    // The stored name was null, not empty; kept so that a re-save writes null again.
    bool nullName = false;
    // Absent, not empty, when the object stores nothing.
    std::optional<SettingsTable> data;

    LevelObject() = default;
    LevelObject(std::string name, MyVector pos, MyQuaternion rot, bool gravity, float rotY, ObjectType type,
                std::int32_t uid, LevelObjectLayer layer);
    bool operator==(const LevelObject&) const = default;
};

}  // namespace Vantoro::Level
