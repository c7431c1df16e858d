/*
 * Turns a mission and its saved progress into the texts and the bar fill of a challenge row. The
 * mission kind selects the wording and whether amounts carry a dollar sign, while the goal and
 * progress come from the caller, because the goal in play can differ from startGoal.
 */
#include "game/state/ChallengeData.h"

#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/ValueText.h"

#include <cmath>

namespace Vantorra::Data {

namespace {

// Counting titles show the goal rounded half to even as an integer.
int CountOf(float goal) { return static_cast<int>(engine::Mathf::Round(goal)); }

// The wording is chosen after rounding: a goal of 1.4 gives 1 and the singular, while 1.5 gives 2
// and 0.5 gives 0, both plural. The singular text is returned as it stands, so it takes no
// placeholder.
std::string Counting(float goal, const char* one, const char* many) {
    const int count = CountOf(goal);
    return count == 1 ? std::string(one) : engine::Format(many, count);
}

} // namespace

// Besides the dollar sign, this decides whether ChallengeManager::FillProgress multiplies the goal
// by the player's level, so adding a kind here changes its goals as well as its text.
bool ChallengeData::IsIncremental(MissionType type) {
    switch (type) {
    case MissionType::MakeXMoneyInADay:
    case MissionType::ReachXMoney:
    case MissionType::SpendXInShop:
    case MissionType::MakeXMoneyInAnHour:
    case MissionType::MakeShoesWorthXMoney:
        return true;
    default:
        return false;
    }
}

std::string ChallengeData::GetMissionTitle(float goal) const {
    switch (missionType) {
    case MissionType::MakeXMoneyInADay: return engine::Format("Make ${0:0.##} today", goal);
    case MissionType::ReachXMoney: return engine::Format("Reach ${0:0.##} in total", goal);
    case MissionType::SpendXInShop: return engine::Format("Spend ${0:0.##} in shop", goal);
    case MissionType::UnlockNShoes: return Counting(goal, "Unlock a new shoe", "Unlock {0} new shoes");
    case MissionType::MakeNShoes: return Counting(goal, "Make any 1 shoe design", "Make any {0} shoe designs");
    case MissionType::MakeNCustomShoes:
        return Counting(goal, "Make a custom shoe design", "Make {0} custom shoe designs");
    case MissionType::GetNStarsDesign: return engine::Format("Get a {0:N0} star shoe design", CountOf(goal));
    case MissionType::UnlockNShoelaces: return Counting(goal, "Unlock new shoelace", "Unlock {0} new shoelaces");
    case MissionType::UnlockNewShoebox: return Counting(goal, "Unlock new shoebox", "Unlock {0} new shoeboxes");
    case MissionType::CompleteNChallenges: return Counting(goal, "Complete a challenge", "Complete {0} challenges");
    case MissionType::MakeXMoneyInAnHour: return engine::Format("Make ${0:0.##} in an hour", goal);
    case MissionType::MakeShoesWorthXMoney: return engine::Format("Make shoes worth ${0:0.##}", goal);
    default: return "No Title";
    }
}

std::string ChallengeData::GetDisplayableProgress(Game::ChallengeProgressData& progressData, float goal) const {
    (void)goal;
    if (progressData.Progress.empty()) progressData.Progress = "0";
    return IsIncremental() ? "$" + progressData.Progress : progressData.Progress;
}

float ChallengeData::CalculateProgress(const Game::ChallengeProgressData& progressData, float goal) const {
    // Tested first so that a finished mission keeps a full bar even if its value drops later, as a
    // currency balance can.
    if (progressData.Finished) return 1.0f;
    if (progressData.Progress.empty()) return 0.0f;
    // These kinds have no partial fill: until Finished is set they read 0, whatever progress is
    // saved.
    if (missionType == MissionType::None || missionType == MissionType::MakeNShoes) return 0.0f;
    const std::optional<float> value = engine::ParseFloat(progressData.Progress);
    if (!value || !std::isfinite(*value)) return 0.0f;
    // A goal of 0 is met by any progress; dividing by it would fill the bar with NaN or infinity.
    if (!(goal > 0.0f)) return 1.0f;
    // A saved "150" towards a goal of 600 gives 0.25, and "900" gives 1.5.
    return *value / goal;
}

std::string ChallengeData::GetRewardText(const Game::ChallengeProgressData& progressData) const {
    switch (reward.rewardType) {
    // Uses the amount stored in the progress entry, not the catalogue's base value, so the row
    // shows the same figure that Claim pays.
    case ChallengeRewardType::FreeCurrency: return "$" + progressData.RewardValue;
    case ChallengeRewardType::ShoeUnlock: return "New Shoe";
    case ChallengeRewardType::VIPShoeUnlock: return "VIP Shoe";
    case ChallengeRewardType::PaintAccessory: return "New Paint";
    case ChallengeRewardType::ShoeboxAccessory: return "Shoebox";
    default: return "";
    }
}

} // namespace Vantorra::Data
