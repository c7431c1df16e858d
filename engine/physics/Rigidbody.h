#pragma once
// A simulated body. The colliders on its object and on its children (down to any child that has a
// rigid body of its own) form its shape. Dynamic bodies move their transform after each physics step;
// kinematic bodies follow their transform and push dynamic ones.
//
// Settings may be changed at any time; velocity changes (AddForce with Impulse or VelocityChange,
// SetVelocity) are visible to velocity() at once, forces act during the next step.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {

namespace detail {
struct BodyState;
}

/// How AddForce interprets its vector.
enum class ForceMode {
    /// Continuous force in newtons, applied over the next step.
    Force = 0,
    /// Continuous acceleration (mass ignored), applied over the next step.
    Acceleration = 5,
    /// Instant momentum change in newton seconds.
    Impulse = 1,
    /// Instant velocity change (mass ignored).
    VelocityChange = 2,
};

/// Axes along or about which the body does not move (bit flags).
enum class RigidbodyConstraints : int {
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
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms; values below 1e-7 are raised to it.
    float mass() const { return massValue; }
    void SetMass(float value);
    bool isKinematic() const { return kinematic; }
    /// Switching to dynamic starts from rest; switching to kinematic stops the body.
    void SetIsKinematic(bool value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    /// Linear damping per second (0 = none), as in the engine the game was written for.
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return angularDragValue; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return constraintFlags; }
    void SetConstraints(RigidbodyConstraints value);

    /// World units per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    /// Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    /// Centre of mass in the body's local space (the middle of its colliders' bounds).
    Vector3 centerOfMass() const;
    /// World position of the body's origin (its transform position after the last step).
    Vector3 position() const;
    Quaternion rotation() const;

    /// Ignored on kinematic bodies, as there is nothing to push.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point (adds the matching torque).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    /// Moves the body to the position during the next step (kinematic bodies push what they meet).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// Stops simulating the body until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    float massValue = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    float linearDrag = 0.0f;
    float angularDragValue = 0.05f;
    RigidbodyConstraints constraintFlags = RigidbodyConstraints::None;
    // Kept while the body is not in a world.
    Vector3 storedVelocity;
    Vector3 storedAngularVelocity;
    std::optional<Vector3> pendingPosition;
    std::optional<Quaternion> pendingRotation;
    detail::BodyState* state = nullptr;
};

} // namespace engine
