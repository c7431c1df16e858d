#pragma once
// Holds the mesh a MeshRenderer on the same object draws. sharedMesh() is the mesh as assigned;
// mesh() gives this filter its own copy on first access (changing it touches no other filter).

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return meshData; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    /// This filter's own copy, made on first access; null when no mesh is assigned.
    std::shared_ptr<Mesh> mesh();
    /// Assigns a mesh as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> value);

private:
    std::shared_ptr<Mesh> meshData;
    bool owned = false;
};

} // namespace engine
