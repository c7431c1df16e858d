#pragma once
// One paintable section of a built shoe: the mesh that takes paint (also drawn as the section's
// render mesh, under the same name), the mesh its collider uses, its target colour and the island
// of the shared texture atlas its texture coordinates stay inside.

#include "content/shoes/MeshData.h"
#include "engine/math/Rect.h"

#include <string>

namespace Vantorra::Content {

struct ShoeSectionGeometry {
    /// Section name, also the name of its meshes.
    std::string name;
    /// Catalogue colour id a guided design asks for on this section.
    std::string targetColourId;
    /// Painted and drawn; named like the section.
    MeshData paintMesh;
    /// The same triangles, for the section's mesh collider (brush rays and selection hit it).
    MeshData colliderMesh;
    /// The section's rectangle of the atlas in texels, bottom-left origin.
    engine::Rect islandTexels;
    /// The same rectangle in texture coordinates (0..1).
    engine::Rect uvIsland;

    /// The render mesh is the paint mesh itself.
    const MeshData& RenderMesh() const { return paintMesh; }
};

} // namespace Vantorra::Content
