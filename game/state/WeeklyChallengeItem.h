#pragma once
// One weekly challenge set: its missions and the big reward for finishing all of them.

#include "framework/Data/ContentItem.h"
#include "game/state/ChallengeData.h"

#include <vector>

namespace Vantorra::Data {

class WeeklyChallengeItem : public Kestrion::Data::ContentItem {
public:
    std::vector<ChallengeData> missions;
    ChallengeReward bigReward;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.ReadId(*this);
        missions.clear();
        reader.ForEach("missions", [this](const CatalogueReader& element) {
            ChallengeData mission;
            mission.Read(element);
            missions.push_back(mission);
        });
        if (reader.Has("bigReward")) bigReward.Read(reader.Child("bigReward"));
    }
};

} // namespace Vantorra::Data
