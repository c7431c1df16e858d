/*
 * Finds the mesh through the object's MeshFilter on each call, so a newly assigned mesh shows at
 * once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    // Goes through the virtual call, so a subclass with its own mesh gets matching bounds.
    auto mesh = drawnMesh();
    return mesh ? mesh->bounds() : Bounds();
}

} // namespace engine
