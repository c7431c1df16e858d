/*
 * Stores the mesh that drawnMesh() returns in place of a filter's.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> value) {
    meshData = std::move(value);
}

} // namespace engine
