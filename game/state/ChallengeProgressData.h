#pragma once
// The saved progress of one challenge mission.

#include "framework/Save/SaveFields.h"

#include <string>

namespace Vantorra::Game {

struct ChallengeProgressData {
    /// The mission's MissionType, as its number.
    int ChallengeCategoryIndex = 0;
    bool RewardClaimed = false;
    bool Finished = false;
    /// A number kept as text (invariant form).
    std::string Progress;
    std::string RewardValue;
    float TargetGoal = 0.0f;

    /// Saved members, in this order.
    void DescribeSaveFields(SaveFields& fields) {
        fields.Add("ChallengeCategoryIndex", ChallengeCategoryIndex)
            .Add("RewardClaimed", RewardClaimed)
            .Add("Finished", Finished)
            .Add("Progress", Progress)
            .Add("RewardValue", RewardValue)
            .Add("TargetGoal", TargetGoal);
    }
};

} // namespace Vantorra::Game
