/*
 * Keeps two raw record lists, normal and VIP, and derives from them one merged list without null
 * or fake entries. SetLevels replaces the raw lists and drops the merged one, which Content builds
 * again when next asked. Lookups by plain id read the merged list, while the Find methods and the
 * index read the raw ones. The pointers handed out do not keep their records alive.
 */
#include "game/state/LevelLibrary.h"

#include "game/state/CatalogueLoading.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Vantorra::Data {

// Without the clear, Content would go on serving the records of the previous lists, which its
// shared pointers keep alive.
void LevelLibrary::SetLevels(std::vector<std::shared_ptr<Data::NormalLevelData>> normal,
                             std::vector<std::shared_ptr<Data::VIPLevelData>> vip) {
    normalLevelData = std::move(normal);
    vipLevelData = std::move(vip);
    allLevelData.clear();
}

// The returned reference is the cache itself, so SetLevels must not be called while a caller still
// iterates over it. The cache is filled inside a const method without a lock.
const LevelLibrary::ItemList& LevelLibrary::Content() const {
    if (!allLevelData.empty()) return allLevelData;
    ItemList levels;
    for (const auto& level : normalLevelData)
        if (level && !level->isFakeData) levels.push_back(level);
    for (const auto& level : vipLevelData)
        if (level && !level->isFakeData) levels.push_back(level);
    allLevelData = std::move(levels);
    return allLevelData;
}

// Entries need no null check because Content has dropped the nulls. Normal levels come first, so
// an id present in both lists gives the normal level.
LevelData* LevelLibrary::GetLevelFromId(const std::string& id) const {
    for (const auto& level : Content())
        if (level->Id() == id) return level.get();
    return nullptr;
}

Data::NormalLevelData* LevelLibrary::FindNormalLevelById(const std::string& levelId) const {
    for (const auto& level : normalLevelData)
        if (level && level->Id() == levelId) return level.get();
    return nullptr;
}

Data::VIPLevelData* LevelLibrary::FindVIPLevelById(const std::string& levelId) const {
    for (const auto& level : vipLevelData)
        if (level && level->Id() == levelId) return level.get();
    return nullptr;
}

DesignData* LevelLibrary::GetDesignFromId(const std::string& levelId, const std::string& designId) const {
    const LevelData* level = GetLevelFromId(levelId);
    if (level == nullptr) {
        engine::Log::Error("[LevelLibrary]:: no level with id '" + levelId + "' to find design '" + designId +
                           "' in");
        return nullptr;
    }
    for (const auto& design : level->designs)
        if (design && design->Id() == designId) return design.get();
    return nullptr;
}

// Matches by address, not by id, so a copy of a record gives -1. With a raw list of A, fake B and
// C, C has index 2 although it stands at position 1 in Content().
int LevelLibrary::GetLevelIndex(const LevelData* level) const {
    if (level == nullptr) return -1;
    auto indexIn = [level](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == level) return static_cast<int>(i);
        return -1;
    };
    return level->LevelType() == Data::LevelType::Normal ? indexIn(normalLevelData) : indexIn(vipLevelData);
}

int LevelLibrary::GetLevelIndex(const std::string& id) const {
    const LevelData* level = GetLevelFromId(id);
    if (level == nullptr) {
        engine::Log::Error("[LevelLibrary]:: no level with id '" + id + "'; its index reads -1");
        return -1;
    }
    return GetLevelIndex(level);
}

// The first threshold reached wins, so the thresholds must fall from A to E. If B were above A, 4
// stars could never come out.
int LevelLibrary::GetColourRating(float score) const {
    // Every comparison with NaN is false, so a NaN score falls through to 0 stars.
    const LevelConstants& c = GetConstants();
    if (score >= c.rankAThreshold) return 5;
    if (score >= c.rankBThreshold) return 4;
    if (score >= c.rankCThreshold) return 3;
    if (score >= c.rankDThreshold) return 2;
    if (score >= c.rankEThreshold) return 1;
    return 0;
}

int LevelLibrary::GetRandomRating() const {
    // The draw starts at the rank C threshold, so the result is 3, 4 or 5 stars.
    return GetColourRating(engine::Random::Range(GetConstants().rankCThreshold, 1.0f));
}

std::shared_ptr<LevelLibrary> LevelLibrary::FromJson(const nlohmann::ordered_json& document,
                                                     const std::string& fileName) {
    return CatalogueLoading::Load<LevelLibrary>(
        document, fileName, [](LevelLibrary& library, const CatalogueReader& reader) {
            // Both lists are read into locals first, so a read that throws never reaches SetLevels
            // with half the data.
            std::vector<std::shared_ptr<Data::NormalLevelData>> normal;
            std::vector<std::shared_ptr<Data::VIPLevelData>> vip;
            reader.ReadRecords<Data::NormalLevelData>("normalLevelData", normal);
            reader.ReadRecords<Data::VIPLevelData>("vipLevelData", vip);
            library.SetLevels(std::move(normal), std::move(vip));
        });
}

} // namespace Vantorra::Data
