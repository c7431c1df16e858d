#pragma once
// A shoe model of the progression (and of the store's shelves).

#include "game/state/LevelData.h"

namespace Vantorra::Data {

class NormalLevelData : public LevelData {
public:
    /// Divisor of the idle-sales price of this level's designs.
    int sellFrequency = 1;
    /// A Special level stands on one of the store's special shelves while that store layout is on.
    Data::DisplayType displayType = Data::DisplayType::Normal;
    /// A special level that the store unlocks and shows by itself; never a progression unlock.
    bool specialShelfLevel = false;

    /// The record's kind (fixed per class).
    Data::LevelType LevelType() const override { return Data::LevelType::Normal; }

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) override {
        LevelData::Read(reader);
        reader.Read("sellFrequency", sellFrequency);
        reader.ReadEnum("displayType", displayType);
        reader.Read("specialShelfLevel", specialShelfLevel);
    }
};

} // namespace Vantorra::Data
