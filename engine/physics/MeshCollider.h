#pragma once
// A collider shaped by a mesh. Non-convex: the triangles themselves (static or kinematic use; under a
// dynamic body the convex hull is used instead, with a warning). Convex: the hull of the vertices.
// Ray hits report the triangle and the interpolated UV; front faces only (clockwise winding).

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return meshData; }
    /// Edits of the mesh later on (its Version) rebuild the shape too.
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    bool convex() const { return isConvex; }
    void SetConvex(bool value);

    Bounds bounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(const Vector3& center, float radius) const override;

    /// With no mesh set, the MeshFilter's mesh on the same object is taken when the collider wakes.
    void Awake() override;

protected:
    void BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const override;
    std::uint64_t ContentVersion() const override;

private:
    /// World-space vertices, rebuilt when the transform or the mesh changed.
    const std::vector<Vector3>& WorldVertices() const;

    std::shared_ptr<Mesh> meshData;
    bool isConvex = false;
    mutable std::vector<Vector3> worldVertices;
    mutable std::vector<int> triangleCache;
    mutable Bounds worldBounds;
    mutable std::uint64_t cachedTransformVersion = 0;
    mutable std::uint64_t cachedMeshVersion = 0;
    mutable const Mesh* cachedMesh = nullptr;
};

} // namespace engine
