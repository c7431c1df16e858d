/*
 * Stretches a mesh's x-y bounds over the UI rectangle and emits the result as UI vertices and
 * indices. MeshToLocal holds the forward mapping, and both PopulateMesh and TransformVertex go
 * through it, so drawn vertices and queried points agree. InverseTransformVertex runs the same
 * steps backwards, so a change to one mapping has to be mirrored in the other.
 */
#include "game/play/CanvasMesh.h"

#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra::Game {
namespace {

// The colour travels as 8-bit channels, as the UI vertex format stores it on the device.
engine::Color Quantised(const engine::Color& colour) {
    return static_cast<engine::Color>(engine::Color32(colour));
}

// A flat axis (size 0) yields 0 instead of a division by zero, which puts its points on the low
// edge.
float Ratio(float value, float size) {
    return size != 0.0f ? value / size : 0.0f;
}

} // namespace

// With mesh x from -1 to 1, pivot 0.5 and width 200, x = 0.5 gives ratio 0.75, less the pivot
// 0.25, so local x is 50.
engine::Vector3 CanvasMesh::MeshToLocal(const engine::Vector3& vertex) const {
    const engine::RectTransform* rt = rectTransform();
    if (Mesh == nullptr || rt == nullptr) return engine::Vector3(0.0f, 0.0f, 0.0f);
    const engine::Vector3 min = Mesh->bounds().min();
    const engine::Vector3 size = Mesh->bounds().size();
    const engine::Rect rect = rt->rect();
    const engine::Vector2 pivot = rt->pivot();
    return engine::Vector3((Ratio(vertex.x - min.x, size.x) - pivot.x) * rect.width,
                           (Ratio(vertex.y - min.y, size.y) - pivot.y) * rect.height, 0.0f);
}

void CanvasMesh::PopulateMesh(engine::UIMesh& mesh) const {
    mesh.Clear();
    if (Mesh == nullptr || rectTransform() == nullptr) return;
    const std::vector<engine::Vector3>& vertices = Mesh->vertices();
    const std::vector<engine::Vector2>& uvs = Mesh->uv();
    // A partly filled uv set is ignored as a whole, which keeps uvs[i] in range for every vertex.
    const bool hasUvs = uvs.size() >= vertices.size();
    const engine::Color colour = Quantised(color());
    mesh.vertices.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        engine::UIVertex v;
        v.position = MeshToLocal(vertices[i]);
        v.color = colour;
        v.uv = hasUvs ? uvs[i] : engine::Vector2(0.0f, 0.0f);
        mesh.vertices.push_back(v);
    }
    const std::vector<int> triangles = Mesh->triangles();
    // Stopping at i + 2 drops an incomplete last triple: 7 indices give two triangles. Vertices
    // were added in mesh order, so the indices carry over unchanged.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
            mesh.indices.push_back(static_cast<std::uint32_t>(triangles[i + k]));
    }
}

engine::Vector3 CanvasMesh::TransformVertex(const engine::Vector3& vertex) const {
    return transform()->TransformPoint(MeshToLocal(vertex));
}

engine::Vector3 CanvasMesh::InverseTransformVertex(const engine::Vector3& vertex) const {
    const engine::RectTransform* rt = rectTransform();
    if (Mesh == nullptr || rt == nullptr) return engine::Vector3(0.0f, 0.0f, 0.0f);
    const engine::Vector3 local = transform()->InverseTransformPoint(vertex);
    const engine::Vector3 min = Mesh->bounds().min();
    const engine::Vector3 size = Mesh->bounds().size();
    const engine::Rect rect = rt->rect();
    const engine::Vector2 pivot = rt->pivot();
    // Undoes MeshToLocal in reverse order: local x 50 over width 200 is 0.25, plus pivot 0.75,
    // times size 2 plus min -1 gives 0.5.
    return engine::Vector3((Ratio(local.x, rect.width) + pivot.x) * size.x + min.x,
                           (Ratio(local.y, rect.height) + pivot.y) * size.y + min.y, 0.0f);
}

} // namespace Vantorra::Game
