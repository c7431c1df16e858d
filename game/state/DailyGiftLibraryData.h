#pragma once
// One day of the daily gift schedule: an accessory, a brush or a VIP shoe.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Game {
class AccessoryData;
}

namespace Vantorra::Data {

class LevelData;

class DailyGiftLibraryData : public Kestrion::Data::ContentItem {
public:
    /// The gift day this entry belongs to.
    int dayUnlocked = 0;
    /// Shown with the special look.
    bool isSpecial = false;
    DailyGiftType giftType = DailyGiftType::Accessory;
    /// The gift, by kind: accessory id, brush id or VIP level id.
    std::string accessoryId;
    std::string brushId;
    std::string shoeId;

    /// The accessory (Accessory gift, looked up in the accessories library: an unknown id is logged)
    /// or brush (Brush gift) of this entry; nullptr for a Shoe gift or an unknown id.
    Game::AccessoryData* AccessoryData() const;
    /// The VIP level of a Shoe gift; nullptr otherwise or for an unknown id.
    Data::LevelData* LevelData() const;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.ReadId(*this);
        reader.Read("dayUnlocked", dayUnlocked);
        reader.Read("isSpecial", isSpecial);
        reader.ReadEnum("giftType", giftType);
        reader.Read("accessoryId", accessoryId);
        reader.Read("brushId", brushId);
        reader.Read("shoeId", shoeId);
    }
};

} // namespace Vantorra::Data
