/*
 * Builds an object that has both position and rotation; `data` stays absent and `nullName` false
 * until set by the caller.
 */
#include "level/level_object.h"

#include <utility>

namespace Vantoro::Level {

LevelObject::LevelObject(std::string name, MyVector pos, MyQuaternion rot, bool gravity, float rotY, ObjectType type,
                         std::int32_t uid, LevelObjectLayer layer)
    : name(std::move(name)), pos(pos), rot(rot), rotY(rotY), uid(uid), type(type), layer(layer), gravity(gravity) {}

}  // namespace Vantoro::Level
