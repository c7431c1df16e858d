#pragma once
// A store pop-up of the main menu and when it is due.

#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Data {

struct ShopPopupData {
    std::string TitleLocalizationKey;
    std::string DescriptionLocalizationKey;
    int RequiredCompletedLevels = 0;
    /// -1: no design requirement.
    int RequiredCompletedDesigns = -1;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.Read("TitleLocalizationKey", TitleLocalizationKey);
        reader.Read("DescriptionLocalizationKey", DescriptionLocalizationKey);
        reader.Read("RequiredCompletedLevels", RequiredCompletedLevels);
        reader.Read("RequiredCompletedDesigns", RequiredCompletedDesigns);
    }
};

} // namespace Vantorra::Data
