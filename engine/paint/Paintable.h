#pragma once
// A paintable section: its paint mesh (rasterised per texture size into a TexelMask), its paint
// channels (the PaintableTexture components on the same object) and the renderers that show the paint.
// Only an active and enabled Paintable takes paint; a disabled one is still hit by rays, as a solid
// surface the brush rests on.

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class MeshRenderer;
class PaintableTexture;
class TexelMask;

class Paintable : public Behaviour {
public:
    /// A ray or segment's first contact with a paint mesh.
    struct Hit {
        Paintable* paintable = nullptr;
        /// Distance along the ray, world units.
        float distance = 0.0f;
        Vector3 point;
        /// Unit world-space normal of the triangle hit, facing the ray.
        Vector3 normal;
    };

    Paintable();
    ~Paintable() override;

    /// Renderers besides the one on this object that show this section's paint.
    std::vector<Ref<MeshRenderer>> otherRenderers;

    /// The paint mesh: the one set here, else the MeshFilter's on this object.
    std::shared_ptr<Mesh> mesh() const;
    void SetMesh(std::shared_ptr<Mesh> value);

    /// The mask of the paint mesh at a texture size; cached while the mesh does not change. Null
    /// without a mesh.
    const TexelMask* Mask(int width, int height);

    /// The PaintableTexture components on this object, in component order.
    const std::vector<Ref<PaintableTexture>>& Textures() const { return textures; }
    /// The first channel of `group`, or null.
    PaintableTexture* TextureOfGroup(int group) const;
    /// Re-reads the channels; they call it when they wake, enable or disable.
    void RefreshTextures();

    /// Puts every channel's current texture into its material slot on this object's MeshRenderer
    /// and on otherRenderers.
    void ShowPaint();

    /// Hit of `ray` within `maxDistance` against the paint mesh, in world space. `hit` is replaced
    /// (and true returned) only when this mesh is hit nearer than a hit `hit` already holds.
    bool Raycast(const Ray& ray, float maxDistance, Hit& hit);
    /// Nearest hit among the Paintables on active objects (enabled or not).
    static bool RaycastAll(const Ray& ray, float maxDistance, Hit& hit);

    /// Every Paintable alive, in creation order; painters filter by isActiveAndEnabled.
    static const std::vector<Paintable*>& All();

    void Awake() override;
    void OnEnable() override;

private:
    struct SizedMask {
        int width = 0;
        int height = 0;
        std::shared_ptr<const TexelMask> mask;
    };
    const std::vector<int>& Triangles(const std::shared_ptr<Mesh>& m);

    std::shared_ptr<Mesh> explicitMesh;
    std::vector<Ref<PaintableTexture>> textures;
    std::vector<SizedMask> masks;
    // Held, not just remembered by address, so a freed mesh cannot be mistaken for a new one.
    std::shared_ptr<const Mesh> maskMesh;
    std::uint64_t maskMeshVersion = 0;
    std::vector<int> triangleCache;
    std::shared_ptr<const Mesh> triangleMesh;
    std::uint64_t triangleMeshVersion = 0;
};

} // namespace engine
