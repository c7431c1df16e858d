/*
 * Gives a triangle mesh its collision behaviour in two forms: world-space vertices for ray and
 * sphere queries, and a scaled local shape for Bullet. Queries go through WorldVertices, which
 * refills a mutable cache of vertices, triangle indices and box when the mesh or the transform has
 * changed. The simulation side notices changes through ShapeChanged and ContentVersion and then
 * calls BuildShape. The convex flag matters only to BuildShape, so queries test the triangles even
 * for a convex collider. Const queries may write the cache, so two threads must not query one
 * collider at once.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/ShapeMath.h"
#include "engine/render/MeshFilter.h"

#include <cmath>

namespace engine {

// A mesh set explicitly wins over the MeshFilter's. If neither exists, meshData stays null,
// queries find nothing and BuildShape builds nothing.
void MeshCollider::Awake() {
    if (!meshData) {
        if (const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>())
            meshData = filter->sharedMesh();
    }
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> value) {
    meshData = std::move(value);
    // With the pointer cleared, a new mesh cannot compare equal to the cached one, even if it was
    // allocated at the old address and has the same version.
    cachedMesh = nullptr;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (isConvex == value) return;
    isConvex = value;
    ShapeChanged();
}

// The world compares this with the value stored at the last build, so a mesh edited in place gets
// a new shape without a call to SetSharedMesh.
std::uint64_t MeshCollider::ContentVersion() const {
    // Pointer identity and edit count together: a different mesh or an edited one both rebuild.
    return meshData ? (reinterpret_cast<std::uintptr_t>(meshData.get()) * 31u) ^ meshData->Version() : 0;
}

const std::vector<Vector3>& MeshCollider::WorldVertices() const {
    const std::uint64_t transformVersion = transform()->Version();
    // Vertices, triangles and box are refilled together, so the other methods may read
    // triangleCache and worldBounds only after calling this one.
    if (cachedMesh != meshData.get() || cachedMeshVersion != (meshData ? meshData->Version() : 0) ||
        cachedTransformVersion != transformVersion) {
        worldVertices.clear();
        triangleCache.clear();
        if (meshData) {
            const Matrix4x4& m = transform()->localToWorldMatrix();
            worldVertices.reserve(meshData->vertices().size());
            for (const Vector3& v : meshData->vertices())
                worldVertices.push_back(m.MultiplyPoint3x4(v));
            triangleCache = meshData->triangles();
        }
        // The box is kept with the vertices: contact sorting asks for it once per contact point.
        if (worldVertices.empty()) {
            // Without vertices the box is a point at the object's position, so callers still get
            // finite bounds.
            worldBounds = Bounds(transform()->position(), Vector3::zero());
        } else {
            Vector3 lo = worldVertices.front();
            Vector3 hi = worldVertices.front();
            for (const Vector3& v : worldVertices) {
                lo = Vector3::Min(lo, v);
                hi = Vector3::Max(hi, v);
            }
            worldBounds.SetMinMax(lo, hi);
        }
        cachedMesh = meshData.get();
        cachedMeshVersion = meshData ? meshData->Version() : 0;
        cachedTransformVersion = transformVersion;
    }
    return worldVertices;
}

Bounds MeshCollider::bounds() const {
    WorldVertices();
    return worldBounds;
}

bool MeshCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const auto& vertices = WorldVertices();
    if (vertices.empty() || triangleCache.empty()) return false;
    float entry = 0.0f;
    Bounds box = bounds();
    // A flat mesh such as a floor quad has a box without thickness, which rounding could make a
    // ray miss. The larger box creates no false hits, as a triangle still has to be hit.
    box.Expand(1e-4f);
    if (!box.IntersectRay(ray, entry) || entry > maxDistance) return false;
    bool found = false;
    float best = maxDistance;
    int bestTriangle = -1;
    float bestU = 0.0f;
    float bestV = 0.0f;
    for (std::size_t i = 0; i + 2 < triangleCache.size(); i += 3) {
        float t = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        const Vector3& a = vertices[static_cast<std::size_t>(triangleCache[i])];
        const Vector3& b = vertices[static_cast<std::size_t>(triangleCache[i + 1])];
        const Vector3& c = vertices[static_cast<std::size_t>(triangleCache[i + 2])];
        // Because best starts at maxDistance, a hit exactly at the limit counts. With hits at 5, 3
        // and 4 in that order, best becomes 5, then 3, and the last is dropped.
        if (ShapeMath::RayTriangle(ray.origin, ray.direction, a, b, c, t, u, v) && t <= best) {
            found = true;
            best = t;
            bestTriangle = static_cast<int>(i / 3);
            bestU = u;
            bestV = v;
        }
    }
    if (!found) return false;
    const std::size_t base = static_cast<std::size_t>(bestTriangle) * 3;
    const int i0 = triangleCache[base];
    const int i1 = triangleCache[base + 1];
    const int i2 = triangleCache[base + 2];
    const Vector3& a = vertices[static_cast<std::size_t>(i0)];
    const Vector3& b = vertices[static_cast<std::size_t>(i1)];
    const Vector3& c = vertices[static_cast<std::size_t>(i2)];
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = Vector3::Cross(b - a, c - a).normalized();
    hit.triangleIndex = bestTriangle;
    // Weights of a, b and c, adding up to 1: u = 0.25 and v = 0.5 give (0.25, 0.25, 0.5). The UV
    // below is mixed with the same weights.
    hit.barycentricCoordinate = Vector3(1.0f - bestU - bestV, bestU, bestV);
    const auto& uvs = meshData->uv();
    if (uvs.size() == meshData->vertices().size()) {
        hit.textureCoord = uvs[static_cast<std::size_t>(i0)] * (1.0f - bestU - bestV) +
                           uvs[static_cast<std::size_t>(i1)] * bestU +
                           uvs[static_cast<std::size_t>(i2)] * bestV;
    } else {
        hit.textureCoord = Vector2::zero();
    }
    return true;
}

bool MeshCollider::OverlapsSphere(const Vector3& center, float radius) const {
    const auto& vertices = WorldVertices();
    if (vertices.empty()) return false;
    // The box rejects distant spheres cheaply. Past it only the surface counts: a sphere floating
    // inside a closed mesh without reaching a triangle does not overlap.
    if (bounds().SqrDistance(center) > radius * radius) return false;
    const float r2 = radius * radius;
    for (std::size_t i = 0; i + 2 < triangleCache.size(); i += 3) {
        const Vector3 p =
            ShapeMath::ClosestPointOnTriangle(center, vertices[static_cast<std::size_t>(triangleCache[i])],
                                              vertices[static_cast<std::size_t>(triangleCache[i + 1])],
                                              vertices[static_cast<std::size_t>(triangleCache[i + 2])]);
        if ((p - center).sqrMagnitude() <= r2) return true;
    }
    return false;
}

void MeshCollider::BuildShape(detail::ColliderState& state, const Vector3& scale, bool forceConvex) const {
    if (!meshData || meshData->vertexCount() == 0) return; // the world uses an empty shape
    // Bullet poses carry no scale, so the size is built into the points.
    const btVector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const auto& vertices = meshData->vertices();
    if (isConvex || forceConvex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the box update, which recalcLocalAabb then does once for all
        // points.
        for (const Vector3& v : vertices)
            hull->addPoint(detail::ToBt(v) * s, false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        // The hull's margin lies outside it: keep it small so objects rest on the visible surface.
        hull->setMargin(0.005f);
        state.shape = std::move(hull);
        return;
    }
    const std::vector<int> indices = meshData->triangles();
    if (indices.size() < 3) return;
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles->addTriangle(detail::ToBt(vertices[static_cast<std::size_t>(indices[i])]) * s,
                               detail::ToBt(vertices[static_cast<std::size_t>(indices[i + 1])]) * s,
                               detail::ToBt(vertices[static_cast<std::size_t>(indices[i + 2])]) * s, true);
    }
    // The shape keeps a raw pointer to the triangle data, so both are stored in the same record
    // and the data must outlive the shape.
    state.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    state.meshData = std::move(triangles);
}

} // namespace engine
