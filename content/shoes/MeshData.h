#pragma once
// Plain triangle-list geometry as the shoe builders produce it, before it becomes an engine mesh.
// Front faces wind clockwise seen from outside (the left-handed world's rule): for a triangle
// (a, b, c) the outward normal is Cross(b - a, c - a).

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

namespace Vantorra::Content {

struct MeshData {
    /// Becomes the engine mesh's name (a section's meshes are named like the section).
    std::string name;
    /// Vertex positions in world units.
    std::vector<engine::Vector3> positions;
    /// Unit vertex normals, one per position.
    std::vector<engine::Vector3> normals;
    /// Texture coordinates, one per position (v up).
    std::vector<engine::Vector2> uvs;
    /// Three indices per triangle into the vertex channels.
    std::vector<int> triangles;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }

    /// Appends one vertex to every channel; returns its index.
    int AddVertex(const engine::Vector3& position, const engine::Vector3& normal, const engine::Vector2& uv);
    /// Appends a triangle, flipping its winding when needed so that it faces along `outward`.
    /// Triangles with (almost) no area are dropped, so normals computed from faces stay finite.
    void AddTriangleFacing(int a, int b, int c, const engine::Vector3& outward);
    /// Re-decides every triangle's winding from its vertex normals on the current coordinates and
    /// drops those too small to have a side (after moving a mesh, or where a tube folds on itself).
    void ReorientToNormals();
    /// Appends the other mesh's vertices and triangles.
    void Append(const MeshData& other);

    /// Tight box around the positions (zero box when empty).
    engine::Bounds ComputeBounds() const;
    /// True when the channels have equal lengths and every index points at a vertex.
    bool IsConsistent() const;

    /// Moves every vertex by `offset`.
    void Translate(const engine::Vector3& offset);
    /// Reflects across the plane z = planeZ; windings are reversed so faces still face outward.
    void MirrorZ(float planeZ);
    /// Reverses every triangle and the normals (the inside of an open shell).
    void FlipFaces();

    /// A new engine mesh with these channels in one submesh, bounds recalculated.
    std::shared_ptr<engine::Mesh> ToMesh() const;
};

} // namespace Vantorra::Content
