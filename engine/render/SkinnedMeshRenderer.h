#pragma once
// A mesh renderer that holds its own mesh (no MeshFilter) and the bones that deform it. Deformation
// itself is the backend's business; the data here is what it needs.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return meshData; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    /// This renderer's own mesh, not the MeshFilter's.
    std::shared_ptr<Mesh> drawnMesh() const override { return meshData; }

    /// Bones in the order of the mesh's bone indices; destroyed bones read empty.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

private:
    std::shared_ptr<Mesh> meshData;
};

} // namespace engine
