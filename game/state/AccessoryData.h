#pragma once
// An item the player can pick for a design: laces, a shoe box, a premium paint or a brush.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

#include <string>
#include <vector>

namespace Vantorra::Game {

class AccessoryData : public Kestrion::Data::ContentItem {
public:
    /// Localisation key of the item's name.
    std::string accessoryLocalizationKey;
    /// Asset path of the item's icon.
    std::string icon;
    Data::AccessoryUnlockType unlockType = Data::AccessoryUnlockType::RV;
    /// Soft-currency price of a Cash item.
    float price = 0.0f;

    /// The record's kind (fixed per class).
    virtual Data::AccessoryType AccessoryType() const = 0;

    /// True when the player has unlocked the item, or when it is neither gift-only nor fake (the
    /// trays and lists show only such items). Reads the unlocked ids from the player state's hook.
    bool IsViewable() const;
    /// The same against the given unlocked ids.
    bool IsViewable(const std::vector<std::string>& unlockedItemIds) const;

    /// Fills the record from one catalogue entry (derived kinds read their own fields after these).
    virtual void Read(const Data::CatalogueReader& reader);
};

} // namespace Vantorra::Game
