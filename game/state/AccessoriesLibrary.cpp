/*
 * Holds the accessories twice: in one typed list per kind, and in a combined list that shares the
 * same records so that lookups and filters need a single loop. FromJson reads three arrays of the
 * document and hands them to SetAccessories, which rebuilds the combined list, and the queries
 * then walk that list. The raw pointers the queries return own nothing, so a caller may use them
 * only while the library's lists, or another shared_ptr, keep the records alive.
 */
#include "game/state/AccessoriesLibrary.h"

#include "game/state/CatalogueLoading.h"
#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"

#include "engine/core/Log.h"

namespace Vantorra::Data {

void AccessoriesLibrary::SetAccessories(
    std::vector<std::shared_ptr<Game::LacesAccessoryData>> laces,
    std::vector<std::shared_ptr<Game::ShoeBoxAccessoryData>> boxes,
    std::vector<std::shared_ptr<Game::PremiumPaintAccessoryData>> paints) {
    lacesAccessoryData = std::move(laces);
    shoeBoxAccessoryData = std::move(boxes);
    premiumPaintAccessoryData = std::move(paints);
    // Clearing first makes a second call replace the combined list instead of adding to it. The
    // inserts read the members, because the parameters have already been moved from.
    allAccessoryData.clear();
    allAccessoryData.insert(allAccessoryData.end(), lacesAccessoryData.begin(), lacesAccessoryData.end());
    allAccessoryData.insert(allAccessoryData.end(), shoeBoxAccessoryData.begin(), shoeBoxAccessoryData.end());
    allAccessoryData.insert(allAccessoryData.end(), premiumPaintAccessoryData.begin(),
                            premiumPaintAccessoryData.end());
}

std::vector<Game::AccessoryData*> AccessoriesLibrary::GetAllAccessoryData() const {
    std::vector<Game::AccessoryData*> all;
    all.reserve(allAccessoryData.size());
    for (const auto& item : allAccessoryData)
        all.push_back(item.get());
    return all;
}

Game::AccessoryData* AccessoriesLibrary::GetAccessoryFromID(const std::string& id) const {
    // The search stops at the first match, so if two kinds used the same id, a laces record would
    // hide a shoe box or a paint.
    for (const auto& item : allAccessoryData)
        if (item->Id() == id) return item.get();
    engine::Log::Error("Could not find accessory with ID " + id);
    return nullptr;
}

std::vector<Game::AccessoryData*> AccessoriesLibrary::GetAllUnlockableAccessoryData() const {
    std::vector<Game::AccessoryData*> unlockable;
    // GiftOnly and UnlockedByDefault items count as unlockable here too.
    for (const auto& item : allAccessoryData)
        if (item->unlockType != AccessoryUnlockType::Fake) unlockable.push_back(item.get());
    return unlockable;
}

std::vector<std::string> AccessoriesLibrary::GetAllUnlockableAccessoryIds() const {
    std::vector<std::string> ids;
    for (const Game::AccessoryData* item : GetAllUnlockableAccessoryData())
        ids.push_back(item->Id());
    return ids;
}

std::vector<Game::AccessoryData*> AccessoriesLibrary::GetRVAccessories() const {
    std::vector<Game::AccessoryData*> rv;
    for (const auto& item : allAccessoryData)
        if (item->unlockType == AccessoryUnlockType::RV) rv.push_back(item.get());
    return rv;
}

std::string AccessoriesLibrary::GetCollectiveNounForType(AccessoryType type) {
    if (type == AccessoryType::Brush) return {};
    // A fresh constants record supplies the fallback, so a key can be built even without a content
    // manager or an accessories library. With that prefix, Laces gives the key
    // "AccessoryTypes/Laces".
    std::string prefix = AccessoriesConstants{}.localizationPrefix;
    if (ContentManager* manager = ContentManager::Instance())
        if (const AccessoriesLibrary* library = manager->AccessoriesLibrary())
            prefix = library->GetConstants().localizationPrefix;
    return GameLibrary::GetLocalizedString(prefix + std::string(EnumName(type)));
}

std::shared_ptr<AccessoriesLibrary> AccessoriesLibrary::FromJson(const nlohmann::ordered_json& document,
                                                                 const std::string& fileName) {
    return CatalogueLoading::Load<AccessoriesLibrary>(
        document, fileName, [](AccessoriesLibrary& library, const CatalogueReader& reader) {
            // The three kinds are read into local lists first, so that SetAccessories gets them
            // together and builds the combined list once.
            std::vector<std::shared_ptr<Game::LacesAccessoryData>> laces;
            std::vector<std::shared_ptr<Game::ShoeBoxAccessoryData>> boxes;
            std::vector<std::shared_ptr<Game::PremiumPaintAccessoryData>> paints;
            reader.ReadRecords<Game::LacesAccessoryData>("lacesAccessoryData", laces);
            reader.ReadRecords<Game::ShoeBoxAccessoryData>("shoeBoxAccessoryData", boxes);
            reader.ReadRecords<Game::PremiumPaintAccessoryData>("premiumPaintAccessoryData", paints);
            library.SetAccessories(std::move(laces), std::move(boxes), std::move(paints));
        });
}

} // namespace Vantorra::Data
