#pragma once
// The designers whose colours tint the levels.

#include "framework/Data/ContentLibrary.h"
#include "game/state/DesignerConstants.h"
#include "game/state/DesignerData.h"

#include <memory>
#include <string>

namespace Vantorra::Data {

class DesignerLibrary : public Kestrion::Data::ContentLibrary<DesignerData, DesignerConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "DesignerLibrary";

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<DesignerLibrary> FromJson(const nlohmann::ordered_json& document,
                                                     const std::string& fileName);
};

} // namespace Vantorra::Data
