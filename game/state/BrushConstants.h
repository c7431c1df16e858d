#pragma once
// Defaults of brushes and section selection, held by the brush library.

#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Data {

struct BrushConstants {
    /// The brush and brush size (ids) selected by default.
    std::string defaultSetBrushId;
    std::string defaultSetBrushSize;
    /// How a selected shoe section is released.
    SectionDeselectionMode deselectionMode = SectionDeselectionMode::OnRelease;
    /// Seconds of press-and-hold that select a section.
    float selectionPressDuration = 0.3f;
    /// Brush movement per finger movement.
    float brushDeltaMultiplier = 1.3f;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.Read("defaultSetBrushId", defaultSetBrushId);
        reader.Read("defaultSetBrushSize", defaultSetBrushSize);
        reader.ReadEnum("deselectionMode", deselectionMode);
        reader.Read("selectionPressDuration", selectionPressDuration);
        reader.Read("brushDeltaMultiplier", brushDeltaMultiplier);
    }
};

} // namespace Vantorra::Data
