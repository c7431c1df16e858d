#pragma once
// What a challenge mission or a challenge set's big reward pays.

#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Data {

struct ChallengeReward {
    ChallengeRewardType rewardType = ChallengeRewardType::None;
    /// The reward as text holding a number (currency amount for FreeCurrency).
    std::string rewardValue;
    /// Computed when a period's set is taken; not part of the catalogue.
    float RewardAmount = 0.0f;

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const CatalogueReader& reader) {
        reader.ReadEnum("rewardType", rewardType);
        reader.Read("rewardValue", rewardValue);
    }
};

} // namespace Vantorra::Data
