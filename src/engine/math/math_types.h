#pragma once
// The game's vector and rotation types. Axes: y up, z along the track, x depth; the level lies in
// x = 0 and the camera looks along -x from the +x side. Objects look along their local +z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Vantoro::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;   // glm::quat(w, x, y, z)
using Mat4 = glm::mat4;

inline constexpr Vec3 VEC3_ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 VEC3_ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 VEC3_UP{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 VEC3_RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 VEC3_FORWARD{0.0f, 0.0f, 1.0f};
inline const Quat QUAT_IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace Vantoro::Engine
