#pragma once
// Triangle mesh data: per-vertex channels, index lists per submesh (clockwise front faces, as in the
// left-handed world), local bounds and a version that is bumped on every change so a backend knows
// to upload again. Meshes are shared resources held by std::shared_ptr.

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    /// A copy with its own version history (used for per-filter instances).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    const std::vector<Vector3>& vertices() const { return positions; }
    /// Replaces the positions; other channels keep their data (they must be set to match).
    void SetVertices(std::vector<Vector3> values);
    const std::vector<Vector3>& normals() const { return normalList; }
    void SetNormals(std::vector<Vector3> values);
    /// First texture coordinate set.
    const std::vector<Vector2>& uv() const { return uvList; }
    void SetUVs(std::vector<Vector2> values);
    const std::vector<Color>& colors() const { return colorList; }
    void SetColors(std::vector<Color> values);
    /// Optional: xyz tangent, w the bitangent sign (empty when unset).
    const std::vector<Vector4>& tangents() const { return tangentList; }
    void SetTangents(std::vector<Vector4> values);

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    /// Grows (with empty submeshes) or shrinks the submesh list.
    void SetSubMeshCount(int count);
    /// Sets the triangles of one submesh (three indices each), growing the submesh list if needed.
    /// A list whose length is not a multiple of three or that indexes past the vertices is logged as
    /// an error and ignored.
    void SetTriangles(std::vector<int> indices, int submesh = 0, bool calculateBounds = true);
    /// Triangles of one submesh; empty for an unknown submesh.
    const std::vector<int>& GetTriangles(int submesh) const;
    /// Every submesh's triangles in order (the indices of triangle i are at 3i..3i+2).
    std::vector<int> triangles() const;

    const Bounds& bounds() const { return localBounds; }
    void SetBounds(const Bounds& value);
    /// Bounds of the positions (zero bounds for no vertices).
    void RecalculateBounds();
    /// Smooth normals: area-weighted face normals summed per vertex, over every submesh.
    void RecalculateNormals();

    /// Removes all vertex data and triangles (the submesh count becomes 1).
    void Clear();

    /// Bumped on every change; a backend re-uploads when it differs from what it uploaded.
    std::uint64_t Version() const { return version; }
    /// For callers that changed data through other means; bumps the version.
    void MarkModified() { ++version; }

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Vector2> uvList;
    std::vector<Color> colorList;
    std::vector<Vector4> tangentList;
    std::vector<std::vector<int>> submeshes{1};
    Bounds localBounds;
    std::uint64_t version = 1;
};

} // namespace engine
