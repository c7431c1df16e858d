#pragma once
// The tutorial texts and the store pop-ups (the constants carry them).

#include "framework/Data/ContentLibrary.h"
#include "game/state/TutorialConstants.h"
#include "game/state/TutorialData.h"

#include <memory>
#include <string>

namespace Vantorra::Data {

class TutorialLibrary : public Kestrion::Data::ContentLibrary<TutorialData, TutorialConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "TutorialLibrary";

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<TutorialLibrary> FromJson(const nlohmann::ordered_json& document,
                                                     const std::string& fileName);
};

} // namespace Vantorra::Data
