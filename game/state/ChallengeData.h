#pragma once
// One mission of a challenge set: its kind, its starting goal and its reward.

#include "game/state/ChallengeReward.h"

namespace Vantorra::Data {

struct ChallengeData {
    MissionType missionType = MissionType::None;
    float startGoal = 0.0f;
    ChallengeReward reward;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.ReadEnum("missionType", missionType);
        reader.Read("startGoal", startGoal);
        if (reader.Has("reward")) reward.Read(reader.Child("reward"));
    }
};

} // namespace Vantorra::Data
