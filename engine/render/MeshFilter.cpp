/*
 * Holds one mesh pointer and a flag telling whether that mesh is this filter's own. The first
 * mesh() call replaces the pointer with a copy, so sharedMesh() returns the copy afterwards.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    meshData = std::move(value);
    owned = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (meshData && !owned) {
        auto copy = std::make_shared<Mesh>(*meshData);
        copy->name = meshData->name + " Instance";
        meshData = std::move(copy);
        owned = true;
    }
    return meshData;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> value) {
    meshData = std::move(value);
    // Tested on the member because value has been moved from; null is not owned.
    owned = meshData != nullptr;
}

} // namespace engine
