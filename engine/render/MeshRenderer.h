#pragma once
// Draws the mesh of the MeshFilter on the same object with the renderer's materials (submesh i with
// material slot i).

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    /// The mesh drawn: the MeshFilter's (null without one).
    virtual std::shared_ptr<Mesh> drawnMesh() const;
    /// The drawn mesh's bounds (zero bounds without a mesh).
    Bounds localBounds() const override;
};

} // namespace engine
