#pragma once
// What the challenge manager hands a challenge panel: the period's missions, the player's progress
// for them (same order, at least as long) and the period's big reward.

#include "game/state/ChallengeData.h"
#include "game/state/ChallengeProgressData.h"
#include "game/state/ChallengeReward.h"

#include <vector>

namespace Vantorra::UI {

struct ChallengeScreenData {
    std::vector<Data::ChallengeData> Challenges;
    std::vector<Game::ChallengeProgressData> ChallengeProgressData;
    Data::ChallengeReward BigReward;
};

} // namespace Vantorra::UI
