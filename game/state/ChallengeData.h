#pragma once
// One mission of a challenge set: its kind, its starting goal and its reward, and the texts and fill
// the challenge rows show for a mission's saved progress.

#include "game/state/ChallengeProgressData.h"
#include "game/state/ChallengeReward.h"

#include <string>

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

    /// True for the money missions, whose goals and rewards grow with the player's level of the type.
    bool IsIncremental() const { return IsIncremental(missionType); }
    static bool IsIncremental(MissionType type);
    /// "$" for the money missions, empty otherwise.
    std::string CurrencySymbol() const { return IsIncremental() ? "$" : ""; }

    /// The row title for `goal` (money goals as "0.##", counts rounded half to even).
    std::string GetMissionTitle(float goal) const;
    /// The progress as the row shows it; an empty saved progress becomes "0" first.
    std::string GetDisplayableProgress(Game::ChallengeProgressData& progressData, float goal) const;
    /// Fraction of the goal reached: 1 when finished, and never NaN or infinite (a goal of 0 or less
    /// counts as reached; text that is not a number counts as 0). Callers clamp to 0..1.
    float CalculateProgress(const Game::ChallengeProgressData& progressData, float goal) const;
    /// What the row says the mission pays.
    std::string GetRewardText(const Game::ChallengeProgressData& progressData) const;
};

} // namespace Vantorra::Data
