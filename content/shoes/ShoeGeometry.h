#pragma once
// Everything the shoe templates need from one built model: the paintable sections in one shared
// atlas, the inside lining, the eyelets with their lacing order, the laces and bows, and the boxes
// that stand in for the shoe in physics. All in world space: the shoe's bounding-box centre at
// `centre`, toe along +x, sole down, the right shoe's outer side facing -z (toward a camera looking
// along +z).

#include "content/shoes/ColliderBox.h"
#include "content/shoes/EyeletTransform.h"
#include "content/shoes/MeshData.h"
#include "content/shoes/ShoeSectionGeometry.h"
#include "engine/math/Bounds.h"

#include <string>
#include <vector>

namespace Vantorra::Content {

struct ShoeGeometry {
    /// Width and height of the texture every section paints into.
    static constexpr int AtlasSize = 1024;

    /// The model it was built from.
    std::string modelId;
    /// A left shoe is the mirror image of the right one built from the same model.
    bool isLeft = false;
    /// Has eyelets, laces and bows.
    bool laced = false;
    /// The centre asked for: the middle of the sections' bounding box.
    engine::Vector3 centre;
    /// Around every section, the laces and the bows.
    engine::Bounds bounds;

    /// In the model file's order.
    std::vector<ShoeSectionGeometry> sections;
    /// The upper's and tongue's inner faces (not painted), so the inside of the shoe is not see-through.
    MeshData lining;

    /// Left row first (L0..), then the right row (R0..); empty for a shoe without laces.
    std::vector<EyeletTransform> eyelets;
    /// Eyelet indices (into `eyelets`) in the order the lace passes them.
    std::vector<int> laceOrder;
    /// The laced-up lace; texture u is the fraction of the lace's length from its first eyelet.
    MeshData laces;
    /// The two bow loops with their loose ends; empty without laces.
    std::vector<MeshData> bows;

    /// A few boxes approximating the shoe for dropping it into a shoe box.
    std::vector<ColliderBox> boxingColliders;

    /// The section named `name`, or nullptr.
    const ShoeSectionGeometry* FindSection(const std::string& name) const;
    /// The eyelet named `name`, or nullptr.
    const EyeletTransform* FindEyelet(const std::string& name) const;
};

} // namespace Vantorra::Content
