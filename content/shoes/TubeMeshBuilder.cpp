/*
 * Sweeps a circle along a path and appends the resulting capped tube to an existing mesh. It first
 * drops repeated points, then places one ring of vertices per remaining point, joins neighbouring
 * rings with triangles and closes both ends. New indices are offset by the vertices already
 * present, so several tubes can share a mesh.
 */
#include "content/shoes/TubeMeshBuilder.h"

#include <cmath>

namespace Vantorra::Content {

using engine::Vector2;
using engine::Vector3;

void TubeMeshBuilder::AddTube(MeshData& mesh, const std::vector<Vector3>& rawPath, float radius, int sides) {
    std::vector<Vector3> path;
    for (const Vector3& p : rawPath)
        if (path.empty() || (p - path.back()).sqrMagnitude() > 1e-12f) path.push_back(p);
    // Too short a path or fewer than three sides adds nothing to the mesh.
    if (path.size() < 2 || sides < 3) return;

    std::vector<float> along(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + Vector3::Distance(path[i], path[i - 1]);
    const float total = along.back();

    auto tangentAt = [&](std::size_t i) {
        // Inner points take their direction from both neighbours, the two end points from their
        // single one.
        const Vector3 a = path[i == 0 ? 0 : i - 1];
        const Vector3 b = path[i + 1 < path.size() ? i + 1 : i];
        return (b - a).normalized();
    };

    // Parallel transport keeps the rings from twisting around the path.
    Vector3 tangent = tangentAt(0);
    Vector3 side =
        Vector3::Cross(tangent, std::abs(tangent.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    const int first = mesh.VertexCount();
    constexpr float kTwoPi = 6.28318530718f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector3 next = tangentAt(i);
        side = Vector3::ProjectOnPlane(side, next).normalized();
        // A unit vector has squared length 1, so a value below 0.5 means the projection vanished
        // because the old side ran along the new tangent; a fresh side is chosen.
        if (side.sqrMagnitude() < 0.5f)
            side =
                Vector3::Cross(next, std::abs(next.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
        tangent = next;
        const Vector3 other = Vector3::Cross(tangent, side);
        // The last vertex repeats the first one's position with v = 1, so the texture does not run
        // backwards across the seam.
        for (int k = 0; k <= sides; ++k) {
            const float angle = kTwoPi * k / sides;
            const Vector3 normal = side * std::cos(angle) + other * std::sin(angle);
            mesh.AddVertex(path[i] + normal * radius, normal,
                           Vector2(total > 0.0f ? along[i] / total : 0.0f, static_cast<float>(k) / sides));
        }
    }
    const int ring = sides + 1;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        for (int k = 0; k < sides; ++k) {
            // With 8 sides a ring has 9 vertices, so i = 2, k = 3 gives first + 21, and c is first
            // + 30 on the next ring.
            const int a = first + static_cast<int>(i) * ring + k;
            const int b = a + 1;
            const int c = a + ring;
            const int d = c + 1;
            const Vector3 outward = mesh.normals[a] + mesh.normals[d];
            mesh.AddTriangleFacing(a, c, d, outward);
            mesh.AddTriangleFacing(a, d, b, outward);
        }
    }
    // End caps.
    for (int end = 0; end < 2; ++end) {
        const std::size_t i = end == 0 ? 0 : path.size() - 1;
        const Vector3 facing = end == 0 ? -tangentAt(0) : tangentAt(path.size() - 1);
        const int centre = mesh.AddVertex(path[i], facing, Vector2(end == 0 ? 0.0f : 1.0f, 0.5f));
        const int ringStart = first + static_cast<int>(i) * ring;
        for (int k = 0; k < sides; ++k) {
            // Rim vertices are duplicated with the cap's normal, which keeps the edge sharp.
            const int a = mesh.AddVertex(mesh.positions[ringStart + k], facing, mesh.uvs[ringStart + k]);
            const int b =
                mesh.AddVertex(mesh.positions[ringStart + k + 1], facing, mesh.uvs[ringStart + k + 1]);
            mesh.AddTriangleFacing(centre, a, b, facing);
        }
    }
}

} // namespace Vantorra::Content
