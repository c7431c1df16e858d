#pragma once
// The game-wide constants, and the translation entry that screens and the catalogue use.

#include "framework/Data/ContentLibrary.h"
#include "game/state/GameConstants.h"
#include "game/state/GameContent.h"

#include <memory>
#include <string>

namespace Vantorra::Data {

class GameLibrary : public Kestrion::Data::ContentLibrary<GameContent, GameConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "GameLibrary";

    /// The translation of `localizationKey` in the current language; "" when there is none or it is
    /// only white space.
    static std::string GetLocalizedString(const std::string& localizationKey);

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<GameLibrary> FromJson(const nlohmann::ordered_json& document,
                                                 const std::string& fileName);
};

} // namespace Vantorra::Data
