/*
 * Stores vertex channels and per-submesh index lists, and derives bounds and normals from them.
 * Setters take their data by value, move it in and bump the version. Triangles are checked against
 * the vertices present at that moment, so set the vertices first. New vertices leave bounds and
 * normals as they were until these are recalculated.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

// The version is left out on purpose of the copied members, so it starts at 1 again.
Mesh::Mesh(const Mesh& other)
    : name(other.name), positions(other.positions), normalList(other.normalList), uvList(other.uvList),
      colorList(other.colorList), tangentList(other.tangentList), submeshes(other.submeshes),
      localBounds(other.localBounds) {}

void Mesh::SetVertices(std::vector<Vector3> values) {
    positions = std::move(values);
    ++version;
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    normalList = std::move(values);
    ++version;
}

void Mesh::SetUVs(std::vector<Vector2> values) {
    uvList = std::move(values);
    ++version;
}

void Mesh::SetColors(std::vector<Color> values) {
    colorList = std::move(values);
    ++version;
}

void Mesh::SetTangents(std::vector<Vector4> values) {
    tangentList = std::move(values);
    ++version;
}

// Shrinking drops the triangles of the last submeshes. A negative count becomes 0 before the cast,
// which would otherwise turn it into a huge size.
void Mesh::SetSubMeshCount(int count) {
    submeshes.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    ++version;
}

// All checks run before anything is stored, so a rejected list leaves the old triangles, bounds
// and version in place. An empty list passes and empties the submesh.
void Mesh::SetTriangles(std::vector<int> indices, int submesh, bool calculateBounds) {
    if (submesh < 0) {
        Log::Error("Mesh.SetTriangles on '" + name + "': negative submesh index");
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles on '" + name + "': index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3");
        return;
    }
    for (int index : indices) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error("Mesh.SetTriangles on '" + name + "': index " + std::to_string(index) +
                       " is outside the " + std::to_string(vertexCount()) + " vertices");
            return;
        }
    }
    // Setting submesh 3 on a mesh that has one submesh creates 1 and 2 as empty lists.
    if (static_cast<std::size_t>(submesh) >= submeshes.size())
        submeshes.resize(static_cast<std::size_t>(submesh) + 1);
    submeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    if (calculateBounds) RecalculateBounds();
    ++version;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // A static list gives the returned reference something lasting to point at when the submesh is
    // unknown.
    static const std::vector<int> empty;
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= submeshes.size()) return empty;
    return submeshes[static_cast<std::size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& list : submeshes)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Mesh::SetBounds(const Bounds& value) {
    localBounds = value;
    ++version;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        localBounds = Bounds();
    } else {
        // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh
        // that lies away from it.
        Vector3 lo = positions.front();
        Vector3 hi = positions.front();
        for (const Vector3& p : positions) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        localBounds.SetMinMax(lo, hi);
    }
    ++version;
}

// The cross product's length is twice the triangle's area, so adding it unnormalized gives large
// triangles more weight. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1). Vertices are merged by
// index, not position, so duplicated vertices keep separate normals and a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(positions.size(), Vector3::zero());
    for (const auto& list : submeshes) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vector3& a = positions[static_cast<std::size_t>(list[i])];
            const Vector3& b = positions[static_cast<std::size_t>(list[i + 1])];
            const Vector3& c = positions[static_cast<std::size_t>(list[i + 2])];
            // Clockwise front faces in a left-handed world: this cross product points out of the front.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k)
                sums[static_cast<std::size_t>(list[i + k])] += face;
        }
    }
    for (auto& n : sums)
        n = n.normalized();
    normalList = std::move(sums);
    ++version;
}

void Mesh::Clear() {
    positions.clear();
    normalList.clear();
    uvList.clear();
    colorList.clear();
    tangentList.clear();
    submeshes.assign(1, {});
    localBounds = Bounds();
    ++version;
}

} // namespace engine
