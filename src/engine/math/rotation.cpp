/*
 * Builds quaternions from an axis and angle, Euler angles or a viewing direction, reads Euler
 * angles back, and blends or measures rotations. QuatFromEuler and EulerFromQuat share one
 * rotation order and must change together. Slerp and RotateTowards both work through
 * SlerpUnclamped and differ in how they choose the blend factor.
 */
#include "engine/math/rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_functions.h"

namespace Vantoro::Engine {
namespace {

// Above this |dot| two unit quaternions are so close that slerp's division becomes unstable.
constexpr float NEARLY_PARALLEL_DOT = 0.9995f;
// cos(x) below this counts as gimbal lock when reading Euler angles back.
constexpr float GIMBAL_COS = 1e-4f;

float WrapDegrees(float degrees) {
    const float wrapped = Repeat(degrees, 360.0f);
    // Rounding can make Repeat return exactly 360 for a tiny negative angle; that becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float Dot(Quat a, Quat b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

Quat Normalized(Quat q) {
    const float length = std::sqrt(Dot(q, q));
    if (length == 0.0f) return QUAT_IDENTITY;
    return Quat(q.w / length, q.x / length, q.y / length, q.z / length);
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float cosAngle = Dot(a, b);
    // q and -q are the same rotation, so negating one of them makes the blend take the shorter
    // arc.
    if (cosAngle < 0.0f) {
        b = Quat(-b.w, -b.x, -b.y, -b.z);
        cosAngle = -cosAngle;
    }
    // sin(angle) approaches zero here. A dot of 0.9995 is a quaternion angle of about 1.8 degrees,
    // or 3.6 degrees of rotation, where a normalized linear blend is close enough.
    if (cosAngle > NEARLY_PARALLEL_DOT) {
        const Quat blended(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
        return Normalized(blended);
    }
    const float angle = std::acos(cosAngle);
    const float weightA = std::sin((1.0f - t) * angle) / std::sin(angle);
    const float weightB = std::sin(t * angle) / std::sin(angle);
    return Normalized(Quat(weightA * a.w + weightB * b.w, weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y,
                           weightA * a.z + weightB * b.z));
}

// A rotation whose columns are the given orthonormal right, up and forward axes.
Quat QuatFromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    // Each branch divides by four times a component known to be large enough, avoiding a division
    // near zero. A half turn about y has trace -1 and takes the up.y branch: s is 4 and y is 1.
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quat(0.25f * s, (up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s);
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return Quat((up.z - forward.y) / s, 0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s);
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return Quat((forward.x - right.z) / s, (up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s);
    }
    const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return Quat((right.y - up.x) / s, (forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s);
}

}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    if (length == 0.0f) return QUAT_IDENTITY;
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const Vec3 v = axis / length * std::sin(half);
    return Quat(std::cos(half), v.x, v.y, v.z);
}

Quat QuatFromEuler(Vec3 degrees) {
    // The rightmost factor acts first: z, then x, then y.
    return AngleAxis(degrees.y, VEC3_UP) * AngleAxis(degrees.x, VEC3_RIGHT) * AngleAxis(degrees.z, VEC3_FORWARD);
}

Vec3 EulerFromQuat(Quat rotation) {
    const Quat q = Normalized(rotation);
    // The matrix entries of R = Ry * Rx * Rz that isolate each angle:
    // m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x, m10 = cos x sin z, m11 = cos x cos z.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // Never negative, so x lands between -90 and 90 degrees before wrapping. Euler angles (100, 0,
    // 0) therefore come back as the equivalent (80, 180, 180).
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    const float x = std::atan2(-m12, cosX);
    float y = 0.0f;
    float z = 0.0f;
    // Near gimbal lock y and z turn about the same axis and cannot be told apart, so z stays 0 and
    // y takes the whole turn.
    if (cosX > GIMBAL_COS) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // With z = 0: m00 = cos y, m20 = -sin y.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        y = std::atan2(-m20, m00);
    }
    return Vec3(WrapDegrees(x * RAD_TO_DEG), WrapDegrees(y * RAD_TO_DEG), WrapDegrees(z * RAD_TO_DEG));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength == 0.0f) return QUAT_IDENTITY;
    const Vec3 z = forward / forwardLength;
    Vec3 x = glm::cross(up, z);
    // When `up` is parallel to the view direction the cross product vanishes, so another axis
    // stands in. Looking straight up has z.y = 1 and uses VEC3_FORWARD.
    if (glm::length(x) < 1e-6f) x = glm::cross(std::fabs(z.y) < 0.9f ? VEC3_UP : VEC3_FORWARD, z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return Normalized(QuatFromAxes(x, y, z));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and min keeps rounding from pushing acos out of
    // its domain.
    const float cosHalf = std::min(std::fabs(Dot(Normalized(a), Normalized(b))), 1.0f);
    // Differences below roughly 0.16 degrees count as zero, which makes RotateTowards return `to`
    // itself.
    return cosHalf > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(cosHalf) * RAD_TO_DEG;
}

Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, the blend factor is 1/3. The cap at 1 prevents
    // overshoot, while a negative limit turns away from `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Vantoro::Engine
