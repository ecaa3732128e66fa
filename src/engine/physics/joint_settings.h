#pragma once
// Plain settings records of the joints. Angles in degrees, angular speeds of hinges in degrees per
// second (as level data stores them); forces in newtons, torques in newton metres.
#include <limits>

namespace Vantoro::Engine {

inline constexpr float JOINT_UNBREAKABLE = std::numeric_limits<float>::infinity();

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // largest torque the motor may use
    bool freeSpin = false;        // only drives, never brakes
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
};

struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;  // degrees
};

struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

}  // namespace Vantoro::Engine
