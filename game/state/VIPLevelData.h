#pragma once
// A VIP shoe model: one design, offered after a number of designs or given only as a daily gift.

#include "game/state/LevelData.h"

namespace Vantorra::Data {

class VIPLevelData : public LevelData {
public:
    using VIPUnlockType = Data::VIPUnlockType;

    VIPUnlockType unlockType = VIPUnlockType::DesignCount;
    int offeredAfterDesignCount = 0;

    /// The record's kind (fixed per class).
    Data::LevelType LevelType() const override { return Data::LevelType::VIP; }

    /// The level's single design (its first), or nullptr when it has none.
    DesignData* VIPDesignData() const { return designs.empty() ? nullptr : designs.front().get(); }
    /// True only for a DesignCount level at exactly `offeredAfterDesignCount` designs.
    bool ShouldOfferLevel(int currentDesignCount) const {
        return unlockType == VIPUnlockType::DesignCount && currentDesignCount == offeredAfterDesignCount;
    }
    /// The level is offered by design count (not gift-only).
    bool IsUnlockedByDesign() const { return unlockType == VIPUnlockType::DesignCount; }

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) override {
        LevelData::Read(reader);
        reader.ReadEnum("unlockType", unlockType);
        reader.Read("offeredAfterDesignCount", offeredAfterDesignCount);
    }
};

} // namespace Vantorra::Data
