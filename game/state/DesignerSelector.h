#pragma once
// A reference to a designer by id, resolved through the designer library on first read.

#include "game/state/DesignerData.h"

#include <memory>
#include <string>

namespace Vantorra::Data {

class DesignerSelector {
public:
    std::string designerId;

    /// The designer named by `designerId`, or nullptr. A hit is cached (and kept alive with its record);
    /// a miss is looked up again on the next read.
    const Vantorra::Data::DesignerData* DesignerData() const;

    /// Reads {"designerId": "..."}.
    void Read(const CatalogueReader& reader) { reader.Read("designerId", designerId); }

private:
    mutable std::shared_ptr<const Vantorra::Data::DesignerData> designerData;
};

} // namespace Vantorra::Data
