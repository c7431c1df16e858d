#pragma once
// What OnCollisionEnter receives: the other party and the contacts, seen from the receiver's side.

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of contact between two colliders.
struct ContactPoint {
    Vector3 point;
    /// Unit normal pointing from the other collider towards the receiver's.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    /// Negative when the shapes overlap.
    float separation = 0.0f;
};

struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other rigid body's object when there is one, else the other collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    /// Velocity of the other party minus the receiver's, just before they met (world units per second).
    Vector3 relativeVelocity;
};

} // namespace engine
