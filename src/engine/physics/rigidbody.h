#pragma once
// A simulated (or kinematic) body. Its pose is its object's transform: moving or re-parenting the
// transform moves the body, and the simulated pose is written back to the transform after every
// physics step. Colliders on the object and on children without a body of their own form its shape.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math_types.h"
#include "engine/scene/component.h"
#include "engine/util/slot_list.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;
class btTransform;

namespace Vantoro::Engine {

template <class Owner>
class FieldList;

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
// What a switch between kinematic and simulated does with the velocities.
enum class VelocityOnSwitch { Zero, Keep };

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    static constexpr float DEFAULT_MAX_ANGULAR_VELOCITY = 7.0f;
    static constexpr float MIN_MASS = 1e-7f;

    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Mass = density × the volume of the body's colliders (kg/m³).
    void SetDensity(float density);
    // Velocity lost per second, as a rate: 0 none, 1 about 63 % a second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic, VelocityOnSwitch velocities = VelocityOnSwitch::Zero);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Kept for the renderer; the physics pose itself is written back once per step.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Local to the object. Computed from the colliders until set; ResetCenterOfMass goes back to that.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second, world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    // A push away from `position` fading to nothing at `radius`, applied at the centre of mass;
    // `upwardsModifier` lowers the apparent centre of the blast so bodies are lifted.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The body's pose (the object's pose). Setting it teleports the body and its transform.
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    // Kinematic bodies travel there over the next physics step, pushing and carrying what they
    // touch; simulated bodies are teleported.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    std::string_view TypeName() const override { return "Rigidbody"; }
    static void DeclareFields(FieldList<Rigidbody>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Joint;
    friend class ContactTracker;
    friend class PhysicsQueries;

    bool simulated() const { return body_ && !isKinematic_; }
    bool inWorld() const { return body_ != nullptr; }
    // Building and updating the Bullet body; the world takes it out of the simulation around these.
    void CreateBody();
    void DestroyBody();
    void RebuildShape();
    // A body of one collider centred on its centre of mass collides with that collider's own
    // shape, so Bullet runs the shape's algorithms instead of the compound ones.
    btCollisionShape* ActiveShape() const;
    void RefreshMassProperties();
    void ApplyMotionSettings();
    Vec3 AutomaticCenterOfMass() const;
    Vec3 ComputeInertia(Vec3 localCom) const;
    btTransform BodyFrame(Vec3 objectPosition, Quat objectRotation) const;
    void ObjectPose(Vec3& position, Quat& rotation) const;
    void TeleportToTransform();
    void WriteBackToTransform();
    void StoreColliderPose(Collider& collider) const;
    bool ColliderPoseChanged(const Collider& collider) const;
    // Sub-step hooks.
    void BeginSubstep(int substep, int substepCount);
    void EndSubstep();
    void EndStep();
    Vec3 LinearFactor() const;
    Vec3 AngularFactor() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    float maxAngularVelocity_ = DEFAULT_MAX_ANGULAR_VELOCITY;
    Vec3 centerOfMass_{0.0f};
    bool centerOfMassSet_ = false;
    Vec3 velocity_{0.0f};  // while not in a world, and kept across kinematic phases
    Vec3 angularVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> colliders_;  // compound children, in child order
    std::vector<Collider*> triggers_;   // trigger colliders that ride along
    Vec3 pendingForce_{0.0f};
    Vec3 pendingTorque_{0.0f};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    Vec3 moveStartPosition_{0.0f};
    Quat moveStartRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 bakedCenterOfMass_{0.0f};  // the centre of mass the Bullet body frame sits at
    Vec3 substepStartVelocity_{0.0f};
    Vec3 substepStartAngularVelocity_{0.0f};
    std::uint32_t layerBits_ = 0;     // layers of the compound's colliders
    std::uint32_t collisionMask_ = 0;  // layers any of them collides with
    std::size_t worldSlot_ = NOT_LISTED;  // index in the physics world's list
};

}  // namespace Vantoro::Engine
