/*
 * Decides whether an accessory may be shown to the player and reads the fields that all accessory
 * kinds share.
 */
#include "game/state/AccessoryData.h"

#include "game/state/CatalogueHooks.h"

#include <algorithm>

namespace Vantorra::Game {

bool AccessoryData::IsViewable() const {
    return IsViewable(Data::CatalogueHooks::GetUnlockedItemIds());
}

bool AccessoryData::IsViewable(const std::vector<std::string>& unlockedItemIds) const {
    // Ownership is tested first: a GiftOnly or Fake item shows once its id is in the list, while
    // the other unlock types show either way.
    if (std::find(unlockedItemIds.begin(), unlockedItemIds.end(), Id()) != unlockedItemIds.end()) return true;
    return unlockType != Data::AccessoryUnlockType::GiftOnly && unlockType != Data::AccessoryUnlockType::Fake;
}

void AccessoryData::Read(const Data::CatalogueReader& reader) {
    reader.ReadId(*this);
    reader.Read("accessoryLocalizationKey", accessoryLocalizationKey);
    reader.Read("icon", icon);
    reader.ReadEnum("unlockType", unlockType);
    reader.Read("price", price);
}

} // namespace Vantorra::Game
