/*
 * Runs the daily and weekly challenge sets: it picks the set for the current period, counts play
 * events towards its missions and pays the rewards. Daily() and Weekly() wrap the manager's
 * missions and the player's fields in a Period, so one body of code serves both. The player state
 * holds the index and progress, the missions are taken from the catalogue by that index, and the
 * two lists are matched by position. Events go through Advance, and EndProgressEvent then updates
 * the screens through ValidateChallenges. Until the first load the mission lists are empty, so
 * events change nothing.
 */
#include "game/state/ChallengeManager.h"

#include "game/state/ABTestingManager.h"
#include "game/state/AccessoryData.h"
#include "game/state/ChallengeLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignData.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/UserData.h"
#include "ui/ChallengeButton.h"
#include "ui/ChallengeParentScreen.h"
#include "ui/ChallengeScreen.h"
#include "ui/ChallengesTabController.h"
#include "ui/MainMenuScreen.h"
#include "ui/UIManager.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/ValueText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Vantorra::Game {

namespace {

UserData* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

Data::ChallengeLibrary* Library() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->ChallengeLibrary() : nullptr;
}

// Infinity and NaN are refused along with unreadable text: an infinite progress would meet every
// goal, and a NaN would spoil each sum it enters.
std::optional<float> Number(const std::string& text) {
    std::optional<float> value = engine::ParseFloat(text);
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

// The result is stored as progress and reward text and parsed again by Number, so it has to stay a
// bare number: 12.5 gives "12.5" and 100 gives "100". The dollar sign is added where the text is
// displayed.
std::string Money(float value) { return engine::ToString(value, "0.##"); }

// Saved progress texts are written by this manager; anything unreadable counts as nothing yet.
float ProgressValue(const ChallengeProgressData& entry) {
    if (entry.Progress.empty()) return 0.0f;
    return Number(entry.Progress).value_or(0.0f);
}

// Rounds half to even like the titles do, so 2.5 is stored as "2".
std::string CountText(float value) {
    return std::to_string(static_cast<long long>(engine::Mathf::Round(value)));
}

} // namespace

// One of the two periods: the manager's running set and the player state's saved fields for it.
struct ChallengeManager::Period {
    bool weekly = false;
    // A Period owns none of this. The missions and big reward refer to the manager's own members
    // and the user to the player state, so writes through a Period take effect at once, and it
    // should live no longer than the call that made it.
    std::vector<Data::ChallengeData>& missions;
    Data::ChallengeReward& bigReward;
    UserData& user;
    const Data::ChallengeLibrary* library = nullptr;

    const char* Name() const { return weekly ? "Weekly" : "Daily"; }
    engine::DateTime Start() const { return weekly ? user.WeeklyChallengeStart() : user.DailyChallengeStart(); }
    void SetStart(const engine::DateTime& value) const {
        weekly ? user.SetWeeklyChallengeStart(value) : user.SetDailyChallengeStart(value);
    }
    int Index() const { return weekly ? user.WeeklyChallengeIndex() : user.DailyChallengeIndex(); }
    void SetIndex(int value) const { weekly ? user.SetWeeklyChallengeIndex(value) : user.SetDailyChallengeIndex(value); }
    std::vector<ChallengeProgressData>& Progress() const {
        return weekly ? user.MutableWeeklyChallengeProgress() : user.MutableDailyChallengeProgress();
    }
    bool BigRewardClaimed() const {
        return weekly ? user.WeeklyChallengeBigRewardClaimed() : user.DailyChallengeBigRewardClaimed();
    }
    void SetBigRewardClaimed(bool value) const {
        weekly ? user.SetWeeklyChallengeBigRewardClaimed(value) : user.SetDailyChallengeBigRewardClaimed(value);
    }
    std::vector<int>& BigRewardLevels() const {
        return weekly ? user.MutableWeeklyBigRewardLevels() : user.MutableDailyBigRewardLevels();
    }
    float Increment() const {
        if (library == nullptr) return 0.0f;
        return weekly ? library->GetConstants().weeklyBigRewardIncrement : library->GetConstants().dailyBigRewardIncrement;
    }
    /// Missions and big reward of catalogue item `index` (wrapped), or nothing for an empty list.
    bool ItemAt(int index, std::vector<Data::ChallengeData>& outMissions, Data::ChallengeReward& outReward) const {
        if (library == nullptr) return false;
        const auto take = [&](const auto& list) {
            if (list.empty()) return false;
            const int count = static_cast<int>(list.size());
            // The index grows without limit and is wrapped here. With 3 items, index 7 takes item
            // 1. Adding count before the second remainder keeps a negative index in range: -1
            // takes item 2. The outputs are left untouched when false is returned.
            const auto& item = list[static_cast<std::size_t>(((index % count) + count) % count)];
            if (!item) return false;
            outMissions = item->missions;
            outReward = item->bigReward;
            return true;
        };
        return weekly ? take(library->WeeklyChallenges()) : take(library->DailyChallenges());
    }
    /// Time the period lasts; a daily one ends after more than a day, a weekly one at seven days.
    engine::TimeSpan Length() const { return engine::TimeSpan::FromDays(weekly ? 7.0 : 1.0); }
    bool HasEndedAtLoad(const engine::DateTime& now) const {
        // Both times are converted to UTC first, so the difference is elapsed time and a change of
        // local offset does not lengthen or shorten the period.
        const engine::TimeSpan passed = now.ToUniversalTime() - Start().ToUniversalTime();
        return weekly ? passed >= Length() : passed > Length();
    }
    // The test is strict for both periods, so at exactly seven days GoToNext still waits, while
    // LoadSet would already start a new week.
    bool HasEndedForAdvance(const engine::DateTime& now) const {
        return now.ToUniversalTime() - Start().ToUniversalTime() > Length();
    }
    UI::ChallengeScreen* Panel() const {
        UI::UIManager* ui = UI::UIManager::Instance();
        if (ui == nullptr) return nullptr;
        return weekly ? ui->WeeklyChallengeScreen() : ui->DailyChallengeScreen();
    }
};

// Player() must not be null here or in Weekly(), because the Period binds a reference to it. The
// callers test it first, directly or through CanTrack.
ChallengeManager::Period ChallengeManager::Daily() {
    return Period{false, dailyMissions, dailyBigReward, *Player(), Library()};
}
ChallengeManager::Period ChallengeManager::Weekly() {
    return Period{true, weeklyMissions, weeklyBigReward, *Player(), Library()};
}

void ChallengeManager::Awake() {
    instance = this;
    // The callback captures this, so OnDestroy has to drop the subscription before the object goes
    // away.
    currencySubscription = engine::Subscription(
        UserData::OnCurrencyChanged, [this](float previous, float current) { OnCurrencyChanged(previous, current); });
    StartCoroutine(CR_WaitForData());
}

void ChallengeManager::OnDestroy() {
    currencySubscription.Reset();
    // Cleared only when it still points here, so that destroying an older manager does not remove
    // a newer one that has taken its place.
    if (instance.Get() == this) instance = nullptr;
}

// Polls in three stages, yielding between tests, because the managers may start in any order. With
// no ABTestingManager the last wait ends at once, but IsOn is then false and LoadChallenges does
// nothing; a later press of a challenge button tries again.
engine::Routine ChallengeManager::CR_WaitForData() {
    while (Data::ContentManager::Instance() == nullptr || Player() == nullptr) co_yield nullptr;
    while (Player() == nullptr || !Player()->IsDataLoaded() || UI::UIManager::Instance() == nullptr) co_yield nullptr;
    // The flag is read once the remote values are in; before that every flag reads off.
    while (Analytics::ABTestingManager::Instance() != nullptr && !Analytics::ABTestingManager::Instance()->Initialized())
        co_yield nullptr;
    LoadChallenges(true);
}

void ChallengeManager::Update() {
    if (!initialized || !IsOn()) return;
    UI::UIManager* ui = UI::UIManager::Instance();
    if (ui == nullptr) return;
    for (UI::ChallengeScreen* panel : {ui->DailyChallengeScreen(), ui->WeeklyChallengeScreen()})
        if (panel != nullptr && !panel->isActiveAndEnabled()) panel->Countdown();
}

bool ChallengeManager::IsOn() const {
    Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
    return ab != nullptr && ab->Challenges();
}

bool ChallengeManager::CanTrack() const {
    UserData* user = Player();
    return user != nullptr && user->IsDataLoaded() && IsOn();
}

// Pads a short list with zeros before handing it out, so callers can index it by mission kind. The
// reference leads to the player state itself, and Player() must not be null.
std::vector<int>& ChallengeManager::Levels() {
    std::vector<int>& levels = Player()->MutableChallengeLevels();
    if (static_cast<int>(levels.size()) < UserData::MissionTypeCount) levels.resize(UserData::MissionTypeCount, 0);
    return levels;
}

void ChallengeManager::LoadChallenges(bool update) {
    if (!IsOn() || Player() == nullptr) return;
    Period daily = Daily();
    Period weekly = Weekly();
    LoadSet(daily);
    LoadSet(weekly);
    // Set only once both sets are in place; until then Update and EndProgressEvent leave the
    // screens alone.
    initialized = true;
    ValidateChallenges(update);
}

// The new period starts now rather than where the old one ended, and the index moves by one
// however many periods have passed: after ten days away a daily set advances one step. The levels
// for missions and big rewards are not reset, so they carry over from period to period.
void ChallengeManager::StartNewPeriod(Period& period) {
    period.SetStart(engine::Clock::Now());
    period.Progress().clear();
    period.SetBigRewardClaimed(false);
    period.SetIndex(period.Index() + 1);
}

void ChallengeManager::LoadSet(Period& period) {
    if (period.Index() < 0) {
        engine::Log::Warning(engine::Format("ChallengeManager :: {0} challenge index {1} is negative; restarting at 0",
                                            period.Name(), period.Index()));
        period.SetIndex(0);
    }
    const engine::DateTime now = engine::Clock::Now();
    bool reset = false;
    // A start in the future would make the elapsed time negative and keep the period from ending
    // until the clock caught up. Only the start is moved; the set and its progress stay.
    if (period.Start().ToUniversalTime() > now.ToUniversalTime()) {
        engine::Log::Warning(engine::Format("ChallengeManager :: {0} challenge began in the future (clock set back); "
                                            "its period restarts now",
                                            period.Name()));
        period.SetStart(now);
    } else if (period.HasEndedAtLoad(now)) {
        StartNewPeriod(period);
        reset = true;
    }
    // The missions are not part of the player state, so after a start of the game they are empty
    // and are taken again by the stored index. This must follow StartNewPeriod, which advances
    // that index, and come before FillProgress, which needs the missions.
    if (reset || period.missions.empty()) TakeSet(period);
    FillProgress(period);
}

void ChallengeManager::TakeSet(Period& period) {
    std::vector<Data::ChallengeData> missions;
    Data::ChallengeReward reward;
    if (!period.ItemAt(period.Index(), missions, reward)) {
        engine::Log::Error(engine::Format("ChallengeManager :: no {0} challenges in the catalogue", period.Name()));
        // With no missions, FillProgress adds no entries and the big reward cannot be unlocked. As
        // the list stays empty, the next load tries the catalogue again.
        period.missions.clear();
        period.bigReward = {};
        return;
    }
    period.missions = std::move(missions);
    period.bigReward = std::move(reward);
    const std::optional<float> base = Number(period.bigReward.rewardValue);
    if (!base)
        engine::Log::Error("ChallengeManager :: " + std::string(period.Name()) + " big reward value '" +
                           period.bigReward.rewardValue + "' is not a number; counted as 0");
    // Uses the unwrapped index, so the reward keeps rising while the sets repeat: a base of 500
    // with an increment of 100 pays 800 at index 3.
    period.bigReward.RewardAmount = base.value_or(0.0f) + period.Increment() * static_cast<float>(period.Index());
    if (UI::ChallengeScreen* panel = period.Panel())
        panel->SetBigRewardAmountText(engine::Format("${0:0.##}", period.bigReward.RewardAmount));
}

void ChallengeManager::FillProgress(Period& period) {
    std::vector<ChallengeProgressData>& progress = period.Progress();
    std::vector<int>& levels = Levels();
    // A saved list shorter than the missions (a catalogue that grew, a damaged save) gets fresh
    // entries for the missions it lacks; entries already there keep their progress.
    for (std::size_t i = progress.size(); i < period.missions.size(); ++i) {
        const Data::ChallengeData& mission = period.missions[i];
        const int type = static_cast<int>(mission.missionType);
        const int level = type >= 0 && type < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(type)] : 0;
        ChallengeProgressData entry;
        entry.ChallengeCategoryIndex = type;
        // ReachXMoney measures the balance itself, so it begins at what the player already has;
        // the other kinds count from zero.
        entry.Progress = mission.missionType == Data::MissionType::ReachXMoney ? Money(period.user.CurrentCurrency()) : "0";
        // Goal and reward are fixed when the entry is made, so a level gained during the period
        // affects only entries made later. At level 2 a money mission with startGoal 100 gets a
        // goal of 300, while a counting mission keeps its startGoal.
        entry.TargetGoal = mission.IsIncremental() ? mission.startGoal * static_cast<float>(level + 1) : mission.startGoal;
        if (const std::optional<float> value = Number(mission.reward.rewardValue)) {
            // MakeShoesWorthXMoney pays its goal plus the base value: goal 300 and value 50 give
            // "350". Every other kind multiplies the value by level + 1, so 50 at level 2 gives
            // "150", even for counting missions whose goal does not grow. A value that is not a
            // number is copied unchanged below.
            entry.RewardValue = mission.missionType == Data::MissionType::MakeShoesWorthXMoney
                                    ? Money(entry.TargetGoal + *value)
                                    : Money(*value * static_cast<float>(level + 1));
        } else {
            entry.RewardValue = mission.reward.rewardValue;
        }
        progress.push_back(entry);
    }
}

// Recounts everything from the progress lists instead of keeping running totals, so it can be
// called after any change. The tab marks, big reward and menu count are updated each time; with
// update set, both panels also get their full data again.
void ChallengeManager::ValidateChallenges(bool update) {
    if (!IsOn() || Player() == nullptr) return;
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::ChallengeParentScreen* parent = ui ? ui->ChallengesScreen() : nullptr;
    UI::ChallengesTabController* tabs = parent ? parent->ChallengesTabController() : nullptr;
    for (bool weekly : {false, true}) {
        Period period = weekly ? Weekly() : Daily();
        const std::vector<ChallengeProgressData>& progress = period.Progress();
        // The lists can differ in length, so only entries that have a mission are counted.
        const std::size_t count = std::min(progress.size(), period.missions.size());
        int finished = 0;
        int unclaimed = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!progress[i].Finished) continue;
            ++finished;
            if (!progress[i].RewardClaimed) ++unclaimed;
        }
        const Data::ChallengeInterval interval =
            weekly ? Data::ChallengeInterval::WeeklyChallenge : Data::ChallengeInterval::DailyChallenge;
        if (tabs != nullptr) tabs->SetTabNotification(interval, unclaimed > 0);
        if (UI::ChallengeScreen* panel = period.Panel()) {
            const int total = static_cast<int>(period.missions.size());
            // An empty set would otherwise count as complete, since 0 of 0 missions are finished.
            panel->SetBigRewardUnlocked(total > 0 && finished == total && !period.BigRewardClaimed());
            panel->SetBigRewardAmountText(engine::Format("${0:0.##}", period.bigReward.RewardAmount));
            panel->SetBigRewardProgress(finished, total);
        }
    }
    UI::MainMenuScreen* menu = ui ? ui->MainMenuScreen() : nullptr;
    if (UI::ChallengeButton* button = menu ? menu->DailyChallengeButtonWidget() : nullptr)
        button->SetNotificationCount(UnclaimedCount());
    if (update) {
        Period daily = Daily();
        Period weekly = Weekly();
        RefreshPanel(daily);
        RefreshPanel(weekly);
    }
}

int ChallengeManager::UnclaimedCount() const {
    UserData* user = Player();
    if (user == nullptr) return 0;
    int count = 0;
    const auto add = [&count](const std::vector<ChallengeProgressData>& list, std::size_t missions) {
        // Limited to the missions in the same way as ValidateChallenges, so leftover entries do
        // not raise the count, and before the first load the result is 0.
        for (std::size_t i = 0; i < std::min(list.size(), missions); ++i)
            if (list[i].Finished && !list[i].RewardClaimed) ++count;
    };
    add(user->DailyChallengeProgress(), dailyMissions.size());
    add(user->WeeklyChallengeProgress(), weeklyMissions.size());
    return count;
}

void ChallengeManager::RefreshPanel(Period& period) {
    UI::ChallengeScreen* panel = period.Panel();
    if (panel == nullptr) return;
    UI::ChallengeScreenData data;
    data.Challenges = period.missions;
    data.ChallengeProgressData = period.Progress();
    data.BigReward = period.bigReward;
    panel->LoadData(std::move(data));
}

// Applies one event to each mission of the given kind. The rule gets the progress so far, writes
// the new text into the entry itself and returns the number to compare with the goal; an empty
// result skips the entry. Progress goes on being updated after the goal is met, but Finished is
// not taken back and the level rises only on the first finish.
template <typename Rule> int ChallengeManager::Advance(Period& period, Data::MissionType type, Rule rule) {
    std::vector<ChallengeProgressData>& progress = period.Progress();
    int newlyFinished = 0;
    for (std::size_t i = 0; i < period.missions.size() && i < progress.size(); ++i) {
        if (period.missions[i].missionType != type) continue;
        ChallengeProgressData& entry = progress[i];
        const std::optional<float> value = rule(ProgressValue(entry), entry);
        if (!value) continue;
        const bool reached = *value >= entry.TargetGoal;
        if (reached && !entry.Finished) {
            ++Levels()[static_cast<std::size_t>(type)];
            entry.Finished = true;
            ++newlyFinished;
            // CompleteNChallenges is left out because OnMissionFinished advances that very kind,
            // and this is what ends the recursion. When the current period is the weekly one, the
            // nested call works on the same list, so it may change entries but must not add or
            // remove any while progress and entry refer to them.
            if (type != Data::MissionType::CompleteNChallenges) OnMissionFinished(type, true);
        }
        if (reached) entry.Finished = true;
    }
    return newlyFinished;
}

void ChallengeManager::OnMissionFinished(Data::MissionType type, bool countTowardsWeekly) {
    (void)type;
    if (!countTowardsWeekly) return;
    // Finished missions of both periods count here, towards the weekly set alone.
    Period weekly = Weekly();
    Advance(weekly, Data::MissionType::CompleteNChallenges, [](float progress, ChallengeProgressData& entry) {
        entry.Progress = CountText(progress + 1.0f);
        return std::optional<float>(progress + 1.0f);
    });
}

void ChallengeManager::EndProgressEvent() {
    if (initialized) ValidateChallenges(true);
}

void ChallengeManager::OnCurrencyChanged(float prevCurrency, float newCurrency) {
    if (GameManager::Instance() == nullptr || !CanTrack()) return;
    // One of the two is zero: going from 100 to 70 gives a gain of 0 and 30 spent. Any fall in
    // currency counts as spending, whatever caused it.
    const float gain = std::max(newCurrency - prevCurrency, 0.0f);
    const float spent = std::max(prevCurrency - newCurrency, 0.0f);
    for (bool weekly : {false, true}) {
        Period period = weekly ? Weekly() : Daily();
        const auto set = [](float value) {
            return [value](float, ChallengeProgressData& entry) {
                entry.Progress = Money(value);
                return std::optional<float>(value);
            };
        };
        const auto add = [](float amount) {
            return [amount](float progress, ChallengeProgressData& entry) {
                entry.Progress = Money(progress + amount);
                return std::optional<float>(progress + amount);
            };
        };
        Advance(period, Data::MissionType::MakeXMoneyInADay, add(gain));
        // Replaces the progress with the balance instead of adding to it. Spending may lower the
        // figure again, but a mission already finished stays finished.
        Advance(period, Data::MissionType::ReachXMoney, set(newCurrency));
        Advance(period, Data::MissionType::SpendXInShop, add(spent));
        // No hourly window is kept, so these progress only by meeting a goal of 0.
        Advance(period, Data::MissionType::MakeXMoneyInAnHour,
                [](float progress, ChallengeProgressData&) { return std::optional<float>(progress); });
    }
    EndProgressEvent();
}

void ChallengeManager::OnLevelCompleted(Data::LevelData* levelData, Data::DesignData* designData, int rating) {
    if (GameManager::Instance() == nullptr || !CanTrack()) return;
    const auto add = [](float amount) {
        return [amount](float progress, ChallengeProgressData& entry) {
            entry.Progress = CountText(progress + amount);
            // Returns the same rounded value that is stored, so the goal is tested against what
            // the row shows.
            return std::optional<float>(engine::Mathf::Round(progress + amount));
        };
    };
    const bool freeStyle = designData != nullptr && designData->designType == Data::DesignType::FreeStyle;
    // Without level data the worth is 0 and the money mission gains nothing, though the shoe
    // itself is still counted.
    const float worth = levelData != nullptr ? static_cast<float>(levelData->GetRatingValue(rating)) : 0.0f;
    for (bool weekly : {false, true}) {
        Period period = weekly ? Weekly() : Daily();
        Advance(period, Data::MissionType::MakeNShoes, add(1.0f));
        if (freeStyle) Advance(period, Data::MissionType::MakeNCustomShoes, add(1.0f));
        Advance(period, Data::MissionType::GetNStarsDesign, [rating](float progress, ChallengeProgressData& entry) {
            // Keeps the best rating instead of a sum: with 3 stored, a rating of 2 leaves 3 and a
            // rating of 5 makes it 5.
            const float best = std::max(progress, static_cast<float>(rating));
            entry.Progress = CountText(best);
            return std::optional<float>(engine::Mathf::Round(best));
        });
        Advance(period, Data::MissionType::MakeShoesWorthXMoney, add(worth));
    }
    EndProgressEvent();
}

void ChallengeManager::OnNewShoeUnlocked(const std::string& shoeLevelId) {
    (void)shoeLevelId;
    if (GameManager::Instance() == nullptr || !CanTrack()) return;
    for (bool weekly : {false, true}) {
        Period period = weekly ? Weekly() : Daily();
        Advance(period, Data::MissionType::UnlockNShoes, [](float progress, ChallengeProgressData& entry) {
            entry.Progress = CountText(progress + 1.0f);
            return std::optional<float>(engine::Mathf::Round(progress + 1.0f));
        });
    }
    EndProgressEvent();
}

void ChallengeManager::OnAccessoryUnlocked(const AccessoryData* accessoryData) {
    if (accessoryData == nullptr || GameManager::Instance() == nullptr || !CanTrack()) return;
    // Both accessory kinds advance the daily set only; a weekly mission can still move if one of
    // these finishes, through CompleteNChallenges.
    Period daily = Daily();
    if (accessoryData->AccessoryType() == Data::AccessoryType::Laces) {
        Advance(daily, Data::MissionType::UnlockNShoelaces, [](float progress, ChallengeProgressData& entry) {
            entry.Progress = CountText(progress + 1.0f);
            return std::optional<float>(engine::Mathf::Round(progress + 1.0f));
        });
    } else if (accessoryData->AccessoryType() == Data::AccessoryType::ShoeBox) {
        // One new box is the whole mission, whatever its goal.
        Advance(daily, Data::MissionType::UnlockNewShoebox, [](float progress, ChallengeProgressData& entry) {
            entry.Progress = CountText(progress + 1.0f);
            // Returning at least the goal is what finishes the mission: with a goal of 3 and no
            // progress the entry stores "1" but reports 3, which Advance accepts as reached.
            return std::optional<float>(std::max(entry.TargetGoal, progress + 1.0f));
        });
    }
    EndProgressEvent();
}

void ChallengeManager::OnDailyChallengeButtonPressed(UI::ChallengeButton* button) {
    (void)button;
    // Loading first lets a period that has run out be replaced before its missions are shown. With
    // false the panels are not refilled, and the call below then refreshes just the daily one.
    LoadChallenges(false);
    if (!IsOn()) return;
    Period daily = Daily();
    RefreshPanel(daily);
}

void ChallengeManager::OnWeeklyChallengeButtonPressed(UI::ChallengeButton* button) {
    (void)button;
    LoadChallenges(false);
    if (!IsOn()) return;
    Period weekly = Weekly();
    RefreshPanel(weekly);
}

void ChallengeManager::OnChallengesScreenButtonPressed() {
    LoadChallenges(true);
    if (!IsOn()) return;
    UI::UIManager* ui = UI::UIManager::Instance();
    UI::ChallengeParentScreen* screen = ui ? ui->ChallengesScreen() : nullptr;
    // Picking a tab of the open screen refreshes it; it is not stacked a second time.
    if (screen != nullptr && !screen->IsActiveOrCovered()) screen->Load();
}

void ChallengeManager::Claim(Period& period, int missionIndex) {
    if (!IsOn() || Player() == nullptr) return;
    std::vector<ChallengeProgressData>& progress = period.Progress();
    // Checked against both lists, because the mission and its progress entry are each read by this
    // index.
    if (missionIndex < 0 || missionIndex >= static_cast<int>(period.missions.size()) ||
        missionIndex >= static_cast<int>(progress.size()))
        return;
    ChallengeProgressData& entry = progress[static_cast<std::size_t>(missionIndex)];
    if (!entry.Finished) {
        engine::Log::Error(std::string("Claim button pressed on an unfinished ") + period.Name() + " Challenge.");
        return;
    }
    if (entry.RewardClaimed) return;
    // Marked before the payment, so if AddCurrency leads back into OnCurrencyChanged the mission
    // already counts as claimed.
    entry.RewardClaimed = true;
    ++claimCount;
    if (period.missions[static_cast<std::size_t>(missionIndex)].reward.rewardType == Data::ChallengeRewardType::FreeCurrency) {
        // Pays the amount fixed in the entry, with the level already worked in, and not the
        // catalogue's base value.
        if (const std::optional<float> amount = Number(entry.RewardValue))
            period.user.AddCurrency(*amount);
        else
            engine::Log::Error("ChallengeManager :: reward value '" + entry.RewardValue +
                               "' is not a number; nothing is paid");
    }
    ValidateChallenges(true);
}

void ChallengeManager::OnDailyChallengeClaimButtonPressed(int missionIndex) {
    if (Player() == nullptr) return;
    Period daily = Daily();
    Claim(daily, missionIndex);
}

void ChallengeManager::OnWeeklyChallengeClaimButtonPressed(int missionIndex) {
    if (Player() == nullptr) return;
    Period weekly = Weekly();
    Claim(weekly, missionIndex);
}

void ChallengeManager::ClaimBigReward(Period& period) {
    if (!IsOn() || period.BigRewardClaimed()) return;
    // The button is only offered once every mission is finished; a stray call pays nothing early.
    const std::vector<ChallengeProgressData>& progress = period.Progress();
    const std::size_t total = period.missions.size();
    // The size test must come before all_of, whose end is begin() + total and would lie past a
    // shorter list. Entries beyond the missions are not considered.
    if (total == 0 || progress.size() < total ||
        !std::all_of(progress.begin(), progress.begin() + static_cast<std::ptrdiff_t>(total),
                     [](const ChallengeProgressData& entry) { return entry.Finished; }))
        return;
    if (period.bigReward.rewardType == Data::ChallengeRewardType::FreeCurrency)
        period.user.AddCurrency(period.bigReward.RewardAmount);
    std::vector<int>& levels = period.BigRewardLevels();
    const auto type = static_cast<std::size_t>(period.bigReward.rewardType);
    // The list is indexed by reward type and grows on demand: type 3 in a list of one entry makes
    // it four long, with the new places at 0.
    if (levels.size() <= type) levels.resize(type + 1, 0);
    ++levels[type];
    period.SetBigRewardClaimed(true);
    ++claimCount;
    ValidateChallenges(true);
}

void ChallengeManager::OnDailyChallengeBigRewardClaimButtonPressed() {
    if (Player() == nullptr) return;
    Period daily = Daily();
    ClaimBigReward(daily);
}

void ChallengeManager::OnWeeklyChallengeBigRewardClaimButtonPressed() {
    if (Player() == nullptr) return;
    Period weekly = Weekly();
    ClaimBigReward(weekly);
}

void ChallengeManager::GoToNext(Period& period) {
    if (!IsOn()) return;
    const engine::DateTime now = engine::Clock::Now();
    if (period.Start().ToUniversalTime() > now.ToUniversalTime()) {
        // Clock set back: restart the running period rather than wait for a start in the future.
        period.SetStart(now);
        ValidateChallenges(true);
        return;
    }
    if (!period.HasEndedForAdvance(now)) return;
    StartNewPeriod(period);
    // Has to be called here, because StartNewPeriod has just set the start to now: LoadSet will
    // see a running period with missions present and would keep the old set. LoadChallenges then
    // fills the cleared progress list for the new missions and refreshes the screens.
    TakeSet(period);
    LoadChallenges(true);
}

void ChallengeManager::GoToNextDailyChallenge() {
    // Tested before Daily(), which dereferences the player; the check inside GoToNext covers only
    // the feature switch.
    if (Player() == nullptr) return;
    Period daily = Daily();
    GoToNext(daily);
}

void ChallengeManager::GoToNextWeeklyChallenge() {
    if (Player() == nullptr) return;
    Period weekly = Weekly();
    GoToNext(weekly);
}

} // namespace Vantorra::Game
