#pragma once
// Round tubes swept along a polyline (laces, bow loops). Texture u runs 0..1 along the whole path,
// so a lace material or a reveal animation can follow the lace from its first eyelet to its last.

#include "content/shoes/MeshData.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Vantorra::Content {

class TubeMeshBuilder {
public:
    /// Appends a tube of `radius` with `sides` around it along `path` (at least two points), closed
    /// with flat caps at both ends. Points closer than a tiny distance to their predecessor are skipped.
    static void AddTube(MeshData& mesh, const std::vector<engine::Vector3>& path, float radius, int sides);
};

} // namespace Vantorra::Content
