/*
 * Appends the vertices and triangles of turned solids and boxes to a mesh the caller owns, so
 * several solids can share one mesh. A lathe sweeps each pair of neighbouring rings into a band,
 * then closes the open ends with fans of triangles. Points are placed through a frame whose axes
 * are taken as unit length and perpendicular; nothing here normalises them. Triangles carry an
 * outward direction with them, because corner order alone does not settle which side faces out.
 */
#include "content/brushes/BrushMeshBuilder.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::Content {

using engine::Vector2;
using engine::Vector3;

namespace {

// Falls back to +y for a near-zero vector, such as the normal between two identical rings, instead
// of dividing by zero.
Vector3 Normalised(const Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-9f ? v / length : Vector3(0.0f, 1.0f, 0.0f);
}

// The rim gets its own vertices rather than sharing the wall's, since the cap needs one flat
// normal and a disc-shaped UV layout.
void AddCap(MeshData& mesh, const BrushMeshBuilder::Frame& frame, const BrushMeshBuilder::Ring& ring,
            int sides, float acrossScale, float upScale, const Vector3& outward) {
    const Vector3 centre = frame.origin + frame.axis * ring.height;
    const int hub = mesh.AddVertex(centre, outward, Vector2(0.5f, 0.5f));
    std::vector<int> rim;
    rim.reserve(static_cast<std::size_t>(sides));
    for (int s = 0; s < sides; ++s) {
        const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
        const float c = std::cos(angle);
        const float n = std::sin(angle);
        const Vector3 point =
            centre + frame.across * (ring.radius * acrossScale * c) + frame.up * (ring.radius * upScale * n);
        rim.push_back(mesh.AddVertex(point, outward, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * n)));
    }
    // The modulo closes the fan: with 20 sides the last triangle joins rim vertices 19 and 0.
    for (int s = 0; s < sides; ++s)
        mesh.AddTriangleFacing(hub, rim[static_cast<std::size_t>(s)],
                               rim[static_cast<std::size_t>((s + 1) % sides)], outward);
}

} // namespace

void BrushMeshBuilder::AddLathe(MeshData& mesh, const std::vector<Ring>& profile, int sides,
                                const Frame& frame, float acrossScale, float upScale) {
    // Leaves the mesh untouched; the check must come first because front() and back() are
    // undefined on an empty profile.
    if (profile.size() < 2 || sides < 3) return;
    const float total = profile.back().height - profile.front().height;
    // Each profile segment gets its own vertices: the silhouette keeps its creases (a ferrule's edge
    // against the handle) while the surface stays smooth around the axis.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Ring& a = profile[i];
        const Ring& b = profile[i + 1];
        const float dh = b.height - a.height;
        const float dr = b.radius - a.radius;
        std::vector<int> lower;
        std::vector<int> upper;
        // Runs one step past the last side so the seam has two columns at the same place, with u =
        // 0 and u = 1; sharing one would squeeze the whole texture backwards into the last side.
        for (int s = 0; s <= sides; ++s) {
            const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
            const float c = std::cos(angle);
            const float n = std::sin(angle);
            const Vector3 radial = frame.across * (c * acrossScale) + frame.up * (n * upScale);
            // An ellipse's normal divides by the scales where its points multiply. With upScale
            // 0.35 at 45 degrees the parts are 0.71 across and 2.02 up, so the normal turns toward
            // the flattened side.
            const Vector3 radialNormal = Normalised(frame.across * (c / std::max(acrossScale, 1e-4f)) +
                                                    frame.up * (n / std::max(upScale, 1e-4f)));
            // Perpendicular to the profile's slope: a band with dh = dr widens along the axis, so
            // its normal tilts 45 degrees back toward the start.
            const Vector3 normal = Normalised(radialNormal * dh - frame.axis * dr);
            const float u = static_cast<float>(s) / static_cast<float>(sides);
            const float va = total > 0.0f ? (a.height - profile.front().height) / total : 0.0f;
            const float vb = total > 0.0f ? (b.height - profile.front().height) / total : 1.0f;
            lower.push_back(mesh.AddVertex(frame.origin + frame.axis * a.height + radial * a.radius, normal,
                                           Vector2(u, va)));
            upper.push_back(mesh.AddVertex(frame.origin + frame.axis * b.height + radial * b.radius, normal,
                                           Vector2(u, vb)));
        }
        for (int s = 0; s < sides; ++s) {
            const std::size_t k = static_cast<std::size_t>(s);
            const Vector3 outward = mesh.normals[static_cast<std::size_t>(lower[k])];
            // Rings that shrink to a point leave degenerate triangles; AddTriangleFacing drops them.
            mesh.AddTriangleFacing(lower[k], upper[k], upper[k + 1], outward);
            mesh.AddTriangleFacing(lower[k], upper[k + 1], lower[k + 1], outward);
        }
    }
    // An end ring of radius zero already meets in a point and needs no cap.
    if (profile.front().radius > 0.0f)
        AddCap(mesh, frame, profile.front(), sides, acrossScale, upScale, frame.axis * -1.0f);
    if (profile.back().radius > 0.0f)
        AddCap(mesh, frame, profile.back(), sides, acrossScale, upScale, frame.axis);
}

// Each face has four vertices of its own, 24 in all, to keep normals flat and edges sharp.
void BrushMeshBuilder::AddBox(MeshData& mesh, const Vector3& centre, const Vector3& size) {
    const Vector3 half = size * 0.5f;
    const Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 normal = axes[axis] * sign;
            // The other two axes in cyclic order, so y gives z and x. The order is the same for
            // both signs, which leaves the winding to the normal passed below.
            const Vector3& a = axes[(axis + 1) % 3];
            const Vector3& b = axes[(axis + 2) % 3];
            const Vector3 faceCentre = centre + Vector3::Scale(normal, half);
            const Vector3 da = Vector3::Scale(a, half);
            const Vector3 db = Vector3::Scale(b, half);
            const int v0 = mesh.AddVertex(faceCentre - da - db, normal, Vector2(0, 0));
            const int v1 = mesh.AddVertex(faceCentre + da - db, normal, Vector2(1, 0));
            const int v2 = mesh.AddVertex(faceCentre + da + db, normal, Vector2(1, 1));
            const int v3 = mesh.AddVertex(faceCentre - da + db, normal, Vector2(0, 1));
            mesh.AddTriangleFacing(v0, v1, v2, normal);
            mesh.AddTriangleFacing(v0, v2, v3, normal);
        }
    }
}

BrushMeshBuilder::Frame BrushMeshBuilder::LeaningFrame(const Vector3& origin, float leanDegrees) {
    const float lean = leanDegrees * engine::Mathf::Deg2Rad;
    Frame frame;
    frame.origin = origin;
    // A lean of 30 degrees gives axis (0, 0.87, -0.5) and up (0, 0.5, 0.87), still perpendicular;
    // zero gives the Frame defaults.
    frame.axis = Vector3(0.0f, std::cos(lean), -std::sin(lean));
    frame.across = Vector3(1.0f, 0.0f, 0.0f);
    frame.up = Vector3(0.0f, std::sin(lean), std::cos(lean));
    return frame;
}

} // namespace Vantorra::Content
