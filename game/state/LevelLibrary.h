#pragma once
// The shoe models: the normal levels in progression order, then the VIP levels.

#include "framework/Data/ContentLibrary.h"
#include "game/state/LevelConstants.h"
#include "game/state/NormalLevelData.h"
#include "game/state/VIPLevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class LevelLibrary : public Kestrion::Data::ContentLibrary<LevelData, LevelConstants> {
public:
    /// The library's type name, which is also its asset name under "Content/".
    static constexpr const char* TypeName = "LevelLibrary";

    /// The raw lists, fake levels included.
    const std::vector<std::shared_ptr<Data::NormalLevelData>>& NormalLevelData() const {
        return normalLevelData;
    }
    const std::vector<std::shared_ptr<Data::VIPLevelData>>& VIPLevelData() const { return vipLevelData; }
    void SetLevels(std::vector<std::shared_ptr<Data::NormalLevelData>> normal,
                   std::vector<std::shared_ptr<Data::VIPLevelData>> vip);

    /// The normal levels then the VIP levels, fake ones left out; built on first use and cached
    /// (an empty result is built again next time).
    const ItemList& Content() const override;

    /// The first level of Content() with that id (so never a fake level), or nullptr.
    LevelData* GetLevelFromId(const std::string& id) const;
    /// The first level of the raw normal / VIP list with that id (fake levels included), or nullptr.
    Data::NormalLevelData* FindNormalLevelById(const std::string& levelId) const;
    Data::VIPLevelData* FindVIPLevelById(const std::string& levelId) const;
    /// The design of that id in the level's designs, or nullptr. A level id that is not in Content()
    /// is a caller fault: logged as an error, answered with nullptr.
    DesignData* GetDesignFromId(const std::string& levelId, const std::string& designId) const;
    /// The level's index in the raw normal list (Normal) or VIP list (VIP), fake levels counted;
    /// -1 for nullptr or a level that is in neither list.
    int GetLevelIndex(const LevelData* level) const;
    /// GetLevelIndex(GetLevelFromId(id)); an id that is not in Content() is logged as an error and
    /// answered with -1.
    int GetLevelIndex(const std::string& id) const;

    /// Stars (0..5) for a colour score (0..1) by the rank thresholds, each compared "at least";
    /// NaN gives 0.
    int GetColourRating(float score) const;
    /// Stars for a uniformly random score in [rankCThreshold, 1], both ends included.
    int GetRandomRating() const;

    /// Builds the library from its JSON document; throws CatalogueError naming `fileName` when the
    /// document does not have the library's shape.
    static std::shared_ptr<LevelLibrary> FromJson(const nlohmann::ordered_json& document,
                                                  const std::string& fileName);

private:
    std::vector<std::shared_ptr<Data::NormalLevelData>> normalLevelData;
    std::vector<std::shared_ptr<Data::VIPLevelData>> vipLevelData;
    mutable ItemList allLevelData;
};

} // namespace Vantorra::Data
