/*
 * Ties a paint mesh to its channels and renderers, and tests rays against that mesh.
 * RefreshTextures gathers the channels into a list, which ShowPaint then walks to put their
 * textures into materials, so the list must be fresh before paint is shown. Masks and the triangle
 * list are derived from the mesh and kept until its pointer or version differs. The constructor
 * and destructor maintain a shared list of live instances, which RaycastAll searches.
 */
#include "engine/paint/Paintable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TexelMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Built on first call, so the list exists however early the first instance is constructed.
std::vector<Paintable*>& AllList() {
    static std::vector<Paintable*> list;
    return list;
}

// Slots that already hold the texture are left alone, so repeated calls do not set the material
// again.
void Bind(MeshRenderer* renderer, const std::string& slot, const std::shared_ptr<Texture>& texture) {
    if (!renderer) return;
    // Instances, so a renderer that shares its material with others shows only its own paint.
    for (const auto& material : renderer->materials())
        if (material && material->GetTexture(slot) != texture) material->SetTexture(slot, texture);
}
} // namespace

Paintable::Paintable() {
    AllList().push_back(this);
}

Paintable::~Paintable() {
    std::erase(AllList(), this);
}

const std::vector<Paintable*>& Paintable::All() {
    return AllList();
}

std::shared_ptr<Mesh> Paintable::mesh() const {
    if (explicitMesh) return explicitMesh;
    if (!gameObject()) return nullptr;
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) return filter->sharedMesh();
    return nullptr;
}

void Paintable::SetMesh(std::shared_ptr<Mesh> value) {
    // The caches are not cleared here; Mask and Triangles compare the mesh on their next call and
    // rebuild then.
    explicitMesh = std::move(value);
}

// The pointer returned is owned by the masks list, so it must not be kept past a mesh change: the
// next call after one clears the list.
const TexelMask* Paintable::Mask(int width, int height) {
    const std::shared_ptr<Mesh> current = mesh();
    if (!current) return nullptr;
    if (current != maskMesh || current->Version() != maskMeshVersion) {
        // Masks of all sizes go together, since each was rasterised from the old geometry.
        masks.clear();
        maskMesh = current;
        maskMeshVersion = current->Version();
    }
    for (const SizedMask& sized : masks)
        if (sized.width == width && sized.height == height) return sized.mask.get();
    masks.push_back(SizedMask{width, height, TexelMask::ForMesh(current, width, height)});
    return masks.back().mask.get();
}

PaintableTexture* Paintable::TextureOfGroup(int group) const {
    for (const auto& texture : textures)
        if (texture && texture->group == group) return texture.Get();
    return nullptr;
}

void Paintable::RefreshTextures() {
    textures.clear();
    if (!gameObject()) return;
    for (PaintableTexture* texture : gameObject()->GetComponents<PaintableTexture>()) textures.emplace_back(texture);
}

void Paintable::ShowPaint() {
    if (!gameObject()) return;
    auto* own = gameObject()->GetComponent<MeshRenderer>();
    for (const auto& ref : textures) {
        PaintableTexture* texture = ref.Get();
        // A channel without a texture is passed over, so its material slot keeps what it showed
        // last.
        if (!texture || !texture->current()) continue;
        const std::shared_ptr<Texture> shown = texture->current();
        Bind(own, texture->slotName, shown);
        for (const auto& other : otherRenderers) Bind(other.Get(), texture->slotName, shown);
    }
}

void Paintable::Awake() {
    RefreshTextures();
}

void Paintable::OnEnable() {
    // Reading the channels again picks up those added or removed since Awake.
    RefreshTextures();
    ShowPaint();
}

// The reference is to the one cached list, so a later call with another or changed mesh overwrites
// what an earlier caller still reads.
const std::vector<int>& Paintable::Triangles(const std::shared_ptr<Mesh>& m) {
    if (m != triangleMesh || m->Version() != triangleMeshVersion) {
        triangleCache = m->triangles();
        triangleMesh = m;
        triangleMeshVersion = m->Version();
    }
    return triangleCache;
}

bool Paintable::Raycast(const Ray& ray, float maxDistance, Hit& hit) {
    const std::shared_ptr<Mesh> current = mesh();
    // The negated comparison refuses a NaN distance along with zero and negative ones.
    if (!current || !gameObject() || !(maxDistance > 0.0f)) return false;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Matrix4x4 toLocal = toWorld.inverse();
    // The segment in object space; its parameter t runs 0..1 over maxDistance world units, so the
    // hit distance comes back in world units whatever the scale.
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 end = toLocal.MultiplyPoint3x4(ray.GetPoint(maxDistance));
    const Vector3 dir = end - origin;

    const auto& positions = current->vertices();
    const auto& tris = Triangles(current);
    // An accepted t is at most 1, so 2 means no hit yet; the test after the loop relies on that.
    float bestT = 2.0f;
    Vector3 bestNormal;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const std::size_t i0 = static_cast<std::size_t>(tris[t]);
        const std::size_t i1 = static_cast<std::size_t>(tris[t + 1]);
        const std::size_t i2 = static_cast<std::size_t>(tris[t + 2]);
        // A negative index became a huge unsigned value in the casts above, so these tests reject
        // it too.
        if (i0 >= positions.size() || i1 >= positions.size() || i2 >= positions.size()) continue;
        const Vector3& a = positions[i0];
        const Vector3 e1 = positions[i1] - a;
        const Vector3 e2 = positions[i2] - a;
        // Möller–Trumbore intersection: solves origin + t * dir = a + u * e1 + v * e2, where the
        // point lies in the triangle if u and v are not negative and u + v is at most 1.
        const Vector3 p = Vector3::Cross(dir, e2);
        const float det = Vector3::Dot(e1, p);
        // Near zero, the segment runs parallel to the triangle or the triangle has no area. The
        // sign is ignored, so back faces are hit as well.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 s = origin - a;
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(dir, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float tHit = Vector3::Dot(e2, q) * inv;
        if (tHit < 0.0f || tHit > 1.0f || tHit >= bestT) continue;
        bestT = tHit;
        bestNormal = Vector3::Cross(e1, e2);
    }
    if (bestT > 1.0f) return false;

    // With maxDistance 10, a hit halfway along the segment has bestT 0.5 and distance 5.
    const float distance = bestT * maxDistance;
    // A hit passed in already filled is the one to beat, and on a tie it stays. This lets
    // RaycastAll carry one hit through all paintables.
    if (hit.paintable && distance >= hit.distance) return false;
    // Normals go to world space by the inverse transpose, which keeps them perpendicular under
    // non-uniform scale.
    Vector3 normal(toLocal.m(0, 0) * bestNormal.x + toLocal.m(1, 0) * bestNormal.y + toLocal.m(2, 0) * bestNormal.z,
                   toLocal.m(0, 1) * bestNormal.x + toLocal.m(1, 1) * bestNormal.y + toLocal.m(2, 1) * bestNormal.z,
                   toLocal.m(0, 2) * bestNormal.x + toLocal.m(1, 2) * bestNormal.y + toLocal.m(2, 2) * bestNormal.z);
    normal.Normalize();
    // The cross product's direction depends on the winding, so a normal pointing along the ray is
    // flipped.
    if (Vector3::Dot(normal, ray.direction) > 0.0f) normal = -normal;
    hit.paintable = this;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

bool Paintable::RaycastAll(const Ray& ray, float maxDistance, Hit& hit) {
    // Raycast compares against a hit that names a paintable, so one left over from an earlier
    // query would hide farther contacts.
    hit = Hit{};
    bool any = false;
    for (Paintable* paintable : AllList()) {
        if (!paintable->gameObject() || !paintable->gameObject()->activeInHierarchy()) continue;
        if (paintable->Raycast(ray, maxDistance, hit)) any = true;
    }
    return any;
}

} // namespace engine
