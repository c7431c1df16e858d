#pragma once
// The daily and weekly challenges: which set of missions runs in each period (the catalogue's lists
// in rotation), the progress game events add to them, claims of mission rewards and of the big
// reward, and the challenge panels and badges kept in line with the player state. Everything does
// nothing while the remote flag Challenges is off.
//
// Periods run on the local clock of engine::Clock (tests install a fake one). A period restarts when
// its end is noticed: at a load once a day (a week) has passed, or when a panel's countdown passes
// zero. A period whose saved start lies in the future (the device clock was set back) is restarted at
// now, so the countdown never shows more than one period and the period cannot stay stuck.
//
// The saved state lives in UserData; the manager repairs it as it reads it: a missing level list is
// padded, a rotation index below 0 restarts at 0, a progress list shorter than the period's missions
// gets fresh entries for the missing ones. Numbers kept as text are written and read in the invariant
// form ("0.##", "." decimal point) whatever the process locale.

#include "game/state/CatalogueEnums.h"
#include "game/state/ChallengeData.h"
#include "game/state/ChallengeReward.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace Vantorra::Game {
class AccessoryData;
class UserData;
} // namespace Vantorra::Game

namespace Vantorra::Data {
class ChallengeLibrary;
class DesignData;
class LevelData;
} // namespace Vantorra::Data

namespace Vantorra::UI {
class ChallengeButton;
class ChallengeScreen;
} // namespace Vantorra::UI

namespace Vantorra::Game {

class ChallengeManager : public engine::Behaviour {
public:
    /// The manager that woke last; nullptr once it is destroyed.
    static ChallengeManager* Instance() { return instance.Get(); }

    /// The running period's missions and big reward (RewardAmount computed for the period's index).
    const std::vector<Data::ChallengeData>& DailyMissions() const { return dailyMissions; }
    const std::vector<Data::ChallengeData>& WeeklyMissions() const { return weeklyMissions; }
    const Data::ChallengeReward& DailyBigReward() const { return dailyBigReward; }
    const Data::ChallengeReward& WeeklyBigReward() const { return weeklyBigReward; }
    /// False until the first load with the flag on.
    bool Initialized() const { return initialized; }

    void Awake() override;
    void OnDestroy() override;
    /// Runs the countdown of a challenge panel that is not shown (a shown one runs its own).
    void Update() override;

    /// Loads both sets (starting a new period where one has ended), then validates; `update` also
    /// refills both panels. Only with the flag on.
    void LoadChallenges(bool update);
    /// Badges, tab marks and big-reward buttons from the progress; `update` refills both panels.
    void ValidateChallenges(bool update);

    /// Game events. The level's percentage painted and premium-paint use are not counted.
    void OnLevelCompleted(Data::LevelData* levelData, Data::DesignData* designData, int rating);
    void OnNewShoeUnlocked(const std::string& shoeLevelId);
    void OnAccessoryUnlocked(const AccessoryData* accessoryData);
    void OnCurrencyChanged(float prevCurrency, float newCurrency);

    /// Store buttons and the challenges screen.
    void OnDailyChallengeButtonPressed(UI::ChallengeButton* button);
    void OnWeeklyChallengeButtonPressed(UI::ChallengeButton* button);
    void OnChallengesScreenButtonPressed();
    /// Mission claims: an index past the missions is ignored; an unfinished mission logs an error.
    void OnDailyChallengeClaimButtonPressed(int missionIndex);
    void OnWeeklyChallengeClaimButtonPressed(int missionIndex);
    /// Big reward claims: once per period.
    void OnDailyChallengeBigRewardClaimButtonPressed();
    void OnWeeklyChallengeBigRewardClaimButtonPressed();
    /// From a panel's countdown: starts the next period once more than a day (a week) has passed.
    void GoToNextDailyChallenge();
    void GoToNextWeeklyChallenge();

    /// Finished but unclaimed missions of both periods (the store button's badge).
    int UnclaimedCount() const;
    /// Missions and big rewards claimed since start-up (the autoplay report reads it).
    int ClaimCount() const { return claimCount; }

private:
    struct Period;
    Period Daily();
    Period Weekly();

    bool IsOn() const;
    bool CanTrack() const;
    engine::Routine CR_WaitForData();
    void LoadSet(Period& period);
    void StartNewPeriod(Period& period);
    void TakeSet(Period& period);
    void FillProgress(Period& period);
    void ValidateSet(Period& period, bool update);
    void Claim(Period& period, int missionIndex);
    void ClaimBigReward(Period& period);
    void GoToNext(Period& period);
    void RefreshPanel(Period& period);
    /// Applies `rule` to every mission of `type` in the period; returns missions newly finished.
    template <typename Rule> int Advance(Period& period, Data::MissionType type, Rule rule);
    void OnMissionFinished(Data::MissionType type, bool countTowardsWeekly);
    void EndProgressEvent();
    std::vector<int>& Levels();

    static inline engine::Ref<ChallengeManager> instance;

    std::vector<Data::ChallengeData> dailyMissions;
    std::vector<Data::ChallengeData> weeklyMissions;
    Data::ChallengeReward dailyBigReward;
    Data::ChallengeReward weeklyBigReward;
    bool initialized = false;
    int claimCount = 0;
    engine::Subscription currencySubscription;
};

} // namespace Vantorra::Game
