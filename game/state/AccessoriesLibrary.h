#pragma once
// The laces, shoe boxes and premium paints (brushes have a library of their own).

#include "framework/Data/ContentLibrary.h"
#include "game/state/AccessoriesConstants.h"
#include "game/state/LacesAccessoryData.h"
#include "game/state/PremiumPaintAccessoryData.h"
#include "game/state/ShoeBoxAccessoryData.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class AccessoriesLibrary : public Kestrion::Data::ContentLibrary<Game::AccessoryData, AccessoriesConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "AccessoriesLibrary";

    const std::vector<std::shared_ptr<Game::LacesAccessoryData>>& LacesAccessoryData() const {
        return lacesAccessoryData;
    }
    const std::vector<std::shared_ptr<Game::ShoeBoxAccessoryData>>& ShoeBoxAccessoryData() const {
        return shoeBoxAccessoryData;
    }
    const std::vector<std::shared_ptr<Game::PremiumPaintAccessoryData>>& PremiumPaintAccessoryData() const {
        return premiumPaintAccessoryData;
    }
    void SetAccessories(std::vector<std::shared_ptr<Game::LacesAccessoryData>> laces,
                        std::vector<std::shared_ptr<Game::ShoeBoxAccessoryData>> boxes,
                        std::vector<std::shared_ptr<Game::PremiumPaintAccessoryData>> paints);

    /// The laces, then the shoe boxes, then the premium paints (the same records as GetAllAccessoryData).
    const ItemList& Content() const override { return allAccessoryData; }
    /// A new list: the laces, then the shoe boxes, then the premium paints, each in list order.
    std::vector<Game::AccessoryData*> GetAllAccessoryData() const;
    /// The first accessory with that id; logs "Could not find accessory with ID <id>" and answers
    /// nullptr when there is none.
    Game::AccessoryData* GetAccessoryFromID(const std::string& id) const;
    /// The accessories that are not Fake, in GetAllAccessoryData order, and their ids.
    std::vector<Game::AccessoryData*> GetAllUnlockableAccessoryData() const;
    std::vector<std::string> GetAllUnlockableAccessoryIds() const;
    /// The accessories unlocked by a rewarded video.
    std::vector<Game::AccessoryData*> GetRVAccessories() const;

    /// The localised plural noun of an accessory kind ("" for Brush), keyed by the current
    /// accessories library's prefix (the default prefix when no catalogue is loaded) and the kind's name.
    static std::string GetCollectiveNounForType(AccessoryType type);

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName`.
    static std::shared_ptr<AccessoriesLibrary> FromJson(const nlohmann::ordered_json& document,
                                                        const std::string& fileName);

private:
    std::vector<std::shared_ptr<Game::LacesAccessoryData>> lacesAccessoryData;
    std::vector<std::shared_ptr<Game::ShoeBoxAccessoryData>> shoeBoxAccessoryData;
    std::vector<std::shared_ptr<Game::PremiumPaintAccessoryData>> premiumPaintAccessoryData;
    ItemList allAccessoryData;
};

} // namespace Vantorra::Data
