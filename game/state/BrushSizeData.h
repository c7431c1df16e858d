#pragma once
// One brush size of the size selector.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

#include "engine/math/Vector3.h"

namespace Vantorra::Data {

class BrushSizeData : public Kestrion::Data::ContentItem {
public:
    BrushSizeType brushSizeType = BrushSizeType::Small;
    /// Paint radius of the size (world units).
    float radius = 0.0f;
    /// Paint scale of the size.
    engine::Vector3 size = engine::Vector3::one();

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.ReadId(*this);
        reader.ReadEnum("brushSizeType", brushSizeType);
        reader.Read("radius", radius);
        reader.Read("size", size);
    }
};

} // namespace Vantorra::Data
