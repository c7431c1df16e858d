#pragma once
// The daily gift schedule.

#include "framework/Data/ContentLibrary.h"
#include "game/state/DailyGiftConstants.h"
#include "game/state/DailyGiftLibraryData.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class DailyGiftLibrary : public Kestrion::Data::ContentLibrary<DailyGiftLibraryData, DailyGiftConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "DailyGiftLibrary";

    /// The first entry for that gift day, or nullptr.
    DailyGiftLibraryData* GetGiftForDay(int day) const;
    /// A random gift-only accessory (laces, box or paint) that the player does not own (ids from the
    /// player state's hook) and that no scheduled entry gives. Entries whose gift id names nothing
    /// are passed over. Logs an error and answers nullptr when none is left.
    Game::AccessoryData* GetRandomUngiftedAccessory() const;
    /// The same against the given owned ids.
    Game::AccessoryData* GetRandomUngiftedAccessory(const std::vector<std::string>& ownedItemIds) const;

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<DailyGiftLibrary> FromJson(const nlohmann::ordered_json& document,
                                                      const std::string& fileName);
};

} // namespace Vantorra::Data
