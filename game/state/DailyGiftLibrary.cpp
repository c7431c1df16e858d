/*
 * Looks up the scheduled gift for a day and picks a random gift-only accessory for players to
 * receive. The pick joins two catalogues: owned ids and the accessories this schedule already
 * gives form one exclusion set, which then filters the accessories library reached through
 * ContentManager.
 */
#include "game/state/DailyGiftLibrary.h"

#include "game/state/CatalogueHooks.h"
#include "game/state/CatalogueLoading.h"
#include "game/state/ContentManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <unordered_set>

namespace Vantorra::Data {

DailyGiftLibraryData* DailyGiftLibrary::GetGiftForDay(int day) const {
    // Entries are scanned in catalogue order, so if two share a day the earlier one wins.
    for (const auto& gift : Content())
        if (gift && gift->dayUnlocked == day) return gift.get();
    return nullptr;
}

Game::AccessoryData* DailyGiftLibrary::GetRandomUngiftedAccessory() const {
    return GetRandomUngiftedAccessory(CatalogueHooks::GetUnlockedItemIds());
}

Game::AccessoryData*
DailyGiftLibrary::GetRandomUngiftedAccessory(const std::vector<std::string>& ownedItemIds) const {
    // Both reasons for exclusion share one set of ids, so an accessory that is owned and also
    // scheduled needs no special handling.
    std::unordered_set<std::string> excluded(ownedItemIds.begin(), ownedItemIds.end());
    for (const auto& gift : Content()) {
        if (!gift || gift->giftType == DailyGiftType::Shoe) continue;
        // An entry naming no record is a catalogue fault already logged by the lookup; it schedules nothing.
        if (const Game::AccessoryData* scheduled = gift->AccessoryData()) excluded.insert(scheduled->Id());
    }
    std::vector<Game::AccessoryData*> candidates;
    // Without a manager or library the list stays empty and the call ends in the error below.
    if (ContentManager* manager = ContentManager::Instance())
        if (const AccessoriesLibrary* accessories = manager->AccessoriesLibrary())
            for (const auto& item : accessories->Content())
                if (item->unlockType == AccessoryUnlockType::GiftOnly && !excluded.contains(item->Id()))
                    candidates.push_back(item.get());
    if (candidates.empty()) {
        engine::Log::Error("No GiftOnly Accessories could be found that haven't been unlocked");
        return nullptr;
    }
    // The upper bound must be exclusive here: three candidates give Range(0, 3) and indices 0 to
    // 2.
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::shared_ptr<DailyGiftLibrary> DailyGiftLibrary::FromJson(const nlohmann::ordered_json& document,
                                                             const std::string& fileName) {
    return CatalogueLoading::Load<DailyGiftLibrary>(document, fileName);
}

} // namespace Vantorra::Data
