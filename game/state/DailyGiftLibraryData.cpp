/*
 * Turns a gift entry's ids into catalogue records, with giftType deciding which id is read and the
 * other two ignored. Nothing is cached, so each call asks the library that ContentManager holds at
 * that moment.
 */
#include "game/state/DailyGiftLibraryData.h"

#include "game/state/ContentManager.h"

namespace Vantorra::Data {

Game::AccessoryData* DailyGiftLibraryData::AccessoryData() const {
    ContentManager* manager = ContentManager::Instance();
    if (manager == nullptr) return nullptr;
    switch (giftType) {
    case DailyGiftType::Accessory:
        if (const AccessoriesLibrary* accessories = manager->AccessoriesLibrary())
            return accessories->GetAccessoryFromID(accessoryId);
        return nullptr;
    case DailyGiftType::Brush:
        // A brush is handed out through the same accessory pointer, so callers need not tell the
        // two kinds apart.
        if (const BrushLibrary* brushes = manager->BrushLibrary()) return brushes->FindItemById(brushId);
        return nullptr;
    case DailyGiftType::Shoe:
        return nullptr;
    }
    return nullptr;
}

Data::LevelData* DailyGiftLibraryData::LevelData() const {
    if (giftType != DailyGiftType::Shoe) return nullptr;
    ContentManager* manager = ContentManager::Instance();
    if (manager == nullptr) return nullptr;
    const LevelLibrary* levels = manager->LevelLibrary();
    // After a level library reload the same shoeId may resolve to a different record.
    return levels ? levels->FindVIPLevelById(shoeId) : nullptr;
}

} // namespace Vantorra::Data
