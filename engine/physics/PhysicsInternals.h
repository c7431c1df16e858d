#pragma once
// Shared by the physics sources only (never included by game code): the per-component records the
// world keeps next to the Bullet objects, and conversions between our math types and Bullet's.
// Our world is left-handed and Bullet's math is handedness-neutral, so values map one to one.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

namespace detail {

struct BodyState;
struct ColliderState;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                      static_cast<float>(q.w()));
}
inline btTransform Pose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation.normalized()), ToBt(position));
}

/// What a Bullet collision object stands for (its user pointer): a body's compound or one collider.
struct ObjectInfo {
    BodyState* body = nullptr;
    ColliderState* collider = nullptr;
};

struct ColliderState {
    Collider* collider = nullptr;
    /// Order of joining the world.
    std::uint64_t sequence = 0;
    std::unique_ptr<btCollisionShape> shape;
    /// Triangle data a non-convex mesh shape points into.
    std::unique_ptr<btStridingMeshInterface> meshData;
    bool shapeBuilt = false;
    bool shapeDirty = true;
    Vector3 builtScale;
    bool builtForceConvex = false;
    std::uint64_t builtContent = 0;
    bool trigger = false;
    bool concave = false; // a triangle mesh shape (contacts report triangles, not compound children)
    bool warnedConvex = false;

    /// The rigid body whose compound (or, for a trigger, whose motion) this collider follows.
    BodyState* owner = nullptr;
    int childIndex = -1;

    /// Own collision object: static colliders and every trigger.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    std::uint64_t transformVersion = 0;
    int layer = 0;
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderState*> parts;
    /// Versions of the parts' transforms when their place in the compound was last computed.
    std::vector<std::uint64_t> partVersions;
    /// In the transform's frame (unscaled): where the Bullet body sits relative to the transform.
    Vector3 centerOfMass;
    std::uint64_t transformVersion = 0;
    bool dirty = true;
    bool inWorld = false;
    ObjectInfo info;
    Vector3 preStepVelocity;
    bool moved = false; // MovePosition / MoveRotation applied in this step
};

} // namespace detail
} // namespace engine
