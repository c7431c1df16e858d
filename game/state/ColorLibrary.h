#pragma once
// The paint colours in tray order.

#include "framework/Data/ContentLibrary.h"
#include "game/state/ColorConstants.h"
#include "game/state/ColorSetup.h"

#include <memory>
#include <string>

namespace Vantorra::Data {

class ColorLibrary : public Kestrion::Data::ContentLibrary<ColorSetup, ColorConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "ColorLibrary";

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<ColorLibrary> FromJson(const nlohmann::ordered_json& document,
                                                  const std::string& fileName);
};

} // namespace Vantorra::Data
