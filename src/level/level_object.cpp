#include "level/level_object.h"

#include <utility>

namespace Vantoro::Level {

LevelObject::LevelObject(std::string name, MyVector pos, MyQuaternion rot, bool gravity, float rotY, ObjectType type,
                         std::int32_t uid, LevelObjectLayer layer)
    : uid(uid), name(std::move(name)), pos(pos), rot(rot), rotY(rotY), gravity(gravity), type(type), layer(layer) {}

}  // namespace Vantoro::Level
