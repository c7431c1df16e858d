#pragma once
// What a ray query hit.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// The collider hit; valid until it is destroyed (use it within the frame of the query).
    Collider* collider = nullptr;
    /// World point where the ray met the surface.
    Vector3 point;
    /// Surface normal at the point, unit length, facing the ray.
    Vector3 normal;
    /// From the ray origin to the point, in world units.
    float distance = 0.0f;
    /// Triangle of a MeshCollider's mesh (index into Mesh::triangles() / 3); -1 for other shapes.
    int triangleIndex = -1;
    /// The mesh's first UV set interpolated at the point; zero for other shapes or meshes without UVs.
    Vector2 textureCoord;
    /// Weights of the hit triangle's three vertices at the point (zero for other shapes).
    Vector3 barycentricCoordinate;

    /// The collider's attached rigid body, or null.
    Rigidbody* rigidbody() const;
    /// The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;
};

} // namespace engine
