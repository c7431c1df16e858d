#pragma once
// A reference to a paint colour by id, resolved through the colour library on first read.

#include "game/state/ColorSetup.h"

#include <memory>
#include <string>

namespace Vantorra::Data {

class ColorSelector {
public:
    std::string colorId;

    /// The colour named by `colorId`, or nullptr. A hit is cached (and kept alive with its record);
    /// a miss is looked up again on the next read.
    const ColorSetup* ColorData() const;

    /// Reads {"colorId": "..."}.
    void Read(const CatalogueReader& reader) { reader.Read("colorId", colorId); }

private:
    mutable std::shared_ptr<const ColorSetup> colorData;
};

} // namespace Vantorra::Data
