#pragma once
// Between the level record's plain vectors and the engine's. The record keeps quaternions in
// x, y, z, w order; the engine's constructor takes w first, which is what these guard against.
#include "engine/math/math_types.h"
#include "level/my_quaternion.h"
#include "level/my_vector.h"

namespace Vantoro::Core {

inline Engine::Vec3 ToVector3(const Vantoro::Level::MyVector& v) { return {v.x, v.y, v.z}; }
inline Engine::Quat ToQuaternion(const Vantoro::Level::MyQuaternion& q) { return Engine::Quat(q.w, q.x, q.y, q.z); }
inline Vantoro::Level::MyVector ToMyVector(const Engine::Vec3& v) { return {v.x, v.y, v.z}; }
inline Vantoro::Level::MyQuaternion ToMyQuaternion(const Engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace Vantoro::Core
