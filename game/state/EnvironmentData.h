#pragma once
// One store decoration and how it is unlocked.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueReader.h"
#include "game/state/EnvironmentSelector.h"

#include <string>
#include <vector>

namespace Vantorra::Data {

class EnvironmentData : public Kestrion::Data::ContentItem {
public:
    /// Position in the unlock sequence.
    int unlockOrder = 0;
    std::string displayName;
    EnvironmentUnlockType unlockType = EnvironmentUnlockType::CurrencyCost;
    /// Soft-currency cost.
    int cost = 0;
    /// Prefab name spawned from the decoration pool.
    std::string prefab;
    /// The decorations that this one hides from the store once it is unlocked.
    std::vector<EnvironmentSelector> occludedUpgrades;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.ReadId(*this);
        reader.Read("unlockOrder", unlockOrder);
        reader.Read("displayName", displayName);
        reader.ReadEnum("unlockType", unlockType);
        reader.Read("cost", cost);
        reader.Read("prefab", prefab);
        occludedUpgrades.clear();
        reader.ForEach("occludedUpgrades", [this](const CatalogueReader& element) {
            EnvironmentSelector selector;
            selector.Read(element);
            occludedUpgrades.push_back(selector);
        });
    }
};

} // namespace Vantorra::Data
