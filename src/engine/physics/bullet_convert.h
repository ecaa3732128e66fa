/*
 * Copies vectors, rotations and poses component by component between the two libraries, with no
 * change of axes or units.
 */
#pragma once
// Conversions between the game's glm types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/math/math_types.h"

namespace Vantoro::Engine {

inline btVector3 ToBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// Bullet's constructor takes the rotation first.
inline btTransform ToBullet(Vec3 position, Quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// Quat takes w first where btQuaternion takes it last; mixing them up still compiles.
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace Vantoro::Engine
