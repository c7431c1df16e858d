#pragma once
// The daily and weekly challenge sets, taken in rotation.

#include "framework/Data/ContentLibrary.h"
#include "game/state/ChallengeConstants.h"
#include "game/state/DailyChallengeItem.h"
#include "game/state/Empty.h"
#include "game/state/WeeklyChallengeItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class ChallengeLibrary : public Kestrion::Data::ContentLibrary<Empty, ChallengeConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "ChallengeLibrary";

    std::vector<std::shared_ptr<DailyChallengeItem>> dailyChallenges;
    std::vector<std::shared_ptr<WeeklyChallengeItem>> weeklyChallenges;

    const std::vector<std::shared_ptr<DailyChallengeItem>>& DailyChallenges() const {
        return dailyChallenges;
    }
    const std::vector<std::shared_ptr<WeeklyChallengeItem>>& WeeklyChallenges() const {
        return weeklyChallenges;
    }

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<ChallengeLibrary> FromJson(const nlohmann::ordered_json& document,
                                                      const std::string& fileName);
};

} // namespace Vantorra::Data
