#pragma once
// A rotation as the level record stores it: the quaternion components in x, y, z, w order.
namespace Vantoro::Level {

struct MyQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    MyQuaternion() = default;
    MyQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    bool operator==(const MyQuaternion&) const = default;
};

inline MyQuaternion ToMyQuaternion(float x, float y, float z, float w) { return MyQuaternion(x, y, z, w); }

}  // namespace Vantoro::Level
