#pragma once
// Base of the 3D colliders. A collider belongs to the nearest rigid body on its object or a parent
// (attachedRigidbody); without one it is static. Disabled colliders and colliders on inactive objects
// are not in the world.
//
// Events: OnTriggerEnter / OnTriggerExit (a trigger and any collider, at least one of them with a
// rigid body) and OnCollisionEnter (two solid colliders, at least one with a dynamic body) go to every
// awake behaviour on the collider's object and on its rigid body's object (once when they are the same
// object), enabled or not, as the engine the game was written for does.
//
// Leaving by switching off: when a collider inside a trigger is disabled, deactivated or destroyed,
// or the trigger itself is, OnTriggerExit is sent at once for that pair, to both sides (receivers on
// inactive or destroyed objects skipped). So a count of "what is inside" kept with enter and exit never
// keeps a collider that is gone. The engine the game was written for sends nothing in that case; we
// choose the safe side. Re-enabling a collider inside a trigger sends OnTriggerEnter again.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderState;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    /// Nearest rigid body on this object or a parent, or null (static collider).
    Rigidbody* attachedRigidbody() const;
    /// The object's layer.
    int layer() const;
    /// World-space box around the shape.
    virtual Bounds bounds() const = 0;

    /// Friction and bounciness (0..1) used for contacts with this collider.
    float friction = 0.6f;
    float bounciness = 0.0f;

    /// Ray test against this collider alone (false when disabled or inactive).
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;

    /// Shape tests in world space, used by the scene queries (no enabled check).
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual bool OverlapsSphere(const Vector3& center, float radius) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// Setters of shape parameters call this so the world rebuilds the shape.
    void ShapeChanged();
    /// Builds the Bullet shape into `state` for a world scale of `scale` (absolute lossy scale), in the
    /// collider's frame with its centre offset not applied; `forceConvex` for dynamic bodies.
    virtual void BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const = 0;
    /// Offset of the shape in the object's local space (scaled with the object).
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }
    /// Changes when the shape's source data changed behind the collider's back (a mesh edited).
    virtual std::uint64_t ContentVersion() const { return 0; }
    /// World position of the shape's centre and the rotation of the object.
    Vector3 WorldCenter() const;

private:
    friend class PhysicsWorld;
    bool trigger = false;
    detail::ColliderState* state = nullptr;
};

} // namespace engine
