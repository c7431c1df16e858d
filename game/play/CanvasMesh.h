#pragma once
// Draws a mesh inside a UI rectangle: the mesh's x-y bounds are stretched over the rectangle (its z
// dropped), in the graphic's colour. Editor-placed (3D-looking icons in menus).

#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Mesh;
}

namespace Vantorra::Game {

class CanvasMesh : public engine::Graphic {
public:
    /// The mesh drawn; nothing is drawn without one. Call SetVerticesDirty after replacing it.
    std::shared_ptr<const engine::Mesh> Mesh;

    /// One UI vertex per mesh vertex, one triangle per index triple; uvs are the mesh's first set, or
    /// all zero when it has fewer uvs than vertices.
    void PopulateMesh(engine::UIMesh& mesh) const override;

    /// World position of a mesh-space point, by the same stretch followed by this object's transform.
    engine::Vector3 TransformVertex(const engine::Vector3& vertex) const;
    /// Mesh-space point (z = 0) of a world position: the inverse of TransformVertex.
    engine::Vector3 InverseTransformVertex(const engine::Vector3& vertex) const;

private:
    /// Mesh space to the rectangle's local space.
    engine::Vector3 MeshToLocal(const engine::Vector3& vertex) const;
};

} // namespace Vantorra::Game
