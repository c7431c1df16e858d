/*
 * Builds and edits triangle meshes held as parallel vertex channels plus index triples. Which side
 * a triangle faces is carried only by its index order, so operations that reverse orientation also
 * swap two indices of each triple. ToMesh copies the finished channels into a new engine mesh.
 */
#include "content/shoes/MeshData.h"

#include "engine/render/Mesh.h"

#include <utility>

namespace Vantorra::Content {

using engine::Vector2;
using engine::Vector3;

int MeshData::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<int>(positions.size()) - 1;
}

void MeshData::AddTriangleFacing(int a, int b, int c, const Vector3& outward) {
    // The cross product is twice the triangle's area long; the test below compares its square, so
    // 1e-18 stands for a length of 1e-9.
    const Vector3 cross = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    // Below ~1e-9 m^2 (a thousandth of a square millimetre) float rounding can flip a face's side.
    if (cross.sqrMagnitude() < 1e-18f) return;
    if (Vector3::Dot(cross, outward) < 0.0f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
}

void MeshData::ReorientToNormals() {
    std::vector<int> old;
    // Emptying the member first lets AddTriangleFacing refill it while the old indices are read
    // from the local copy.
    old.swap(triangles);
    for (std::size_t i = 0; i + 2 < old.size(); i += 3)
        AddTriangleFacing(old[i], old[i + 1], old[i + 2],
                          normals[old[i]] + normals[old[i + 1]] + normals[old[i + 2]]);
}

void MeshData::Append(const MeshData& other) {
    // Must be taken before the positions grow: with 4 vertices present, the other mesh's index 0
    // becomes 4.
    const int base = VertexCount();
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (int index : other.triangles)
        triangles.push_back(index + base);
}

engine::Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    Vector3 lo = positions.front();
    Vector3 hi = positions.front();
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

bool MeshData::IsConsistent() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (triangles.size() % 3 != 0) return false;
    for (int index : triangles)
        if (index < 0 || index >= VertexCount()) return false;
    return true;
}

void MeshData::Translate(const Vector3& offset) {
    for (Vector3& p : positions)
        p += offset;
}

void MeshData::MirrorZ(float planeZ) {
    // Across planeZ = 0.25, a vertex at z = 1 lands at 2 * 0.25 - 1 = -0.5.
    for (Vector3& p : positions)
        p.z = 2.0f * planeZ - p.z;
    for (Vector3& n : normals)
        n.z = -n.z;
    // A reflection turns each face's cross product against its mirrored normal; swapping two
    // indices brings them back into agreement.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i + 1], triangles[i + 2]);
}

void MeshData::FlipFaces() {
    for (Vector3& n : normals)
        n = -n;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i + 1], triangles[i + 2]);
}

std::shared_ptr<engine::Mesh> MeshData::ToMesh() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles, 0, true);
    return mesh;
}

} // namespace Vantorra::Content
