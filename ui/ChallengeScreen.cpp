/*
 * Turns the manager's period data into rows and sends claims and period changes back to it.
 * LoadData fits the row list to the missions and fills each row by index, and a claim press turns
 * the row back into that index for the manager. The panel stores no progress of its own: claim
 * flags and start times are read from the player's data when needed. challengeType picks the
 * weekly or daily variant of each manager call and each player value.
 */
#include "ui/ChallengeScreen.h"

#include "ui/ChallengeRow.h"

#include "game/state/ChallengeManager.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::UI {

namespace {

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// 7 becomes "07" and 12 stays "12"; values above 99 keep all their digits.
std::string TwoDigits(long long value) { return value <= 9 ? "0" + std::to_string(value) : std::to_string(value); }

} // namespace

// At most one of the two sizing loops has work to do. Going from 5 missions to 3 hides two rows
// and moves them to spareRows; a later load of 4 takes one back and instantiates nothing.
void ChallengeScreen::LoadData(ChallengeScreenData data) {
    const std::size_t count = data.Challenges.size();
    while (rowItems.size() > count) {
        if (ChallengeRow* row = rowItems.back().Get()) row->gameObject()->SetActive(false);
        spareRows.push_back(rowItems.back());
        rowItems.pop_back();
    }
    while (rowItems.size() < count) {
        ChallengeRow* row = nullptr;
        // A spare row may have been destroyed meanwhile. Its Ref then resolves to null, is
        // dropped, and the next spare is tried.
        while (row == nullptr && !spareRows.empty()) {
            row = spareRows.back().Get();
            spareRows.pop_back();
        }
        if (row == nullptr) {
            engine::GameObject* object = engine::Prefabs::Instantiate(challengeRowPrefab, challengeRowParent.Get());
            row = object != nullptr ? object->GetComponent<ChallengeRow>() : nullptr;
        }
        if (row == nullptr) {
            engine::Log::Error("ChallengeScreen :: row prefab '" + challengeRowPrefab + "' gives no ChallengeRow");
            // Without the break the loop would never end, since rowItems would not grow. The panel
            // then shows only the rows it has.
            break;
        }
        row->gameObject()->SetActive(true);
        rowItems.emplace_back(row);
    }

    // Rows keep their callback between loads, so it holds a Ref to the screen instead of a raw
    // pointer.
    engine::Ref<ChallengeScreen> self = this;
    for (std::size_t i = 0; i < rowItems.size(); ++i) {
        ChallengeRow* row = rowItems[i].Get();
        if (row == nullptr) continue;
        if (i >= data.ChallengeProgressData.size()) {
            // The manager pads the progress list; a row without a record is hidden rather than read
            // past the list's end.
            row->gameObject()->SetActive(false);
            continue;
        }
        const Data::ChallengeData& mission = data.Challenges[i];
        Game::ChallengeProgressData& record = data.ChallengeProgressData[i];
        // The row may have been hidden by an earlier load that had no record for it.
        row->gameObject()->SetActive(true);
        if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, -rowSpacing * (static_cast<float>(i) + 0.5f)});
        row->SetButtonInteractable(record.Finished && !record.RewardClaimed);
        row->SetClaimed(record.RewardClaimed);
        // The goal comes from the player's record, not the mission, and is passed to the title,
        // the label and the bar so that they agree.
        const float goal = record.TargetGoal;
        // The goal prints with up to two decimals and no trailing zeros. A progress text of "1", a
        // symbol of "$" and a goal of 2.5 read "1 / $2.5".
        const std::string progress = engine::Format("{0} / {1}{2:0.##}", mission.GetDisplayableProgress(record, goal),
                                                    mission.CurrencySymbol(), goal);
        row->Init(mission.GetMissionTitle(goal), progress, mission.GetRewardText(record),
                  mission.CalculateProgress(record, goal), [self](ChallengeRow* pressed) {
                      if (ChallengeScreen* screen = self.Get()) screen->OnChallengeClaimButtonPressed(pressed);
                  });
    }
}

void ChallengeScreen::SetBigRewardUnlocked(bool unlocked) {
    Game::UserData* user = Player();
    // The text depends on the saved claim flag, while the button, animator and rays depend only on
    // the argument. A caller that wants the button off after a claim must pass false. Without a
    // player the text reads as unclaimed.
    const bool claimed = user != nullptr && (challengeType == Data::ChallengeInterval::WeeklyChallenge
                                                 ? user->WeeklyChallengeBigRewardClaimed()
                                                 : user->DailyChallengeBigRewardClaimed());
    if (engine::Text* label = rewardClaimButtonText.Get())
        label->SetText(claimed ? ChallengeRow::ClaimedText : ChallengeRow::ClaimText);
    if (engine::Button* button = rewardClaimButton.Get()) button->SetInteractable(unlocked);
    if (engine::Animator* animator = rewardClaimButtonAnim.Get()) animator->SetEnabled(unlocked);
    if (engine::Image* rays = raysEffectImage.Get()) rays->gameObject()->SetActive(unlocked);
}

void ChallengeScreen::SetBigRewardAmountText(const std::string& rewardText) {
    if (engine::Text* label = bigRewardAmtText.Get()) label->SetText(rewardText);
}

void ChallengeScreen::SetBigRewardProgress(int finishedChallenges, int totalChallenges) {
    if (engine::Text* label = bigRewardProgressText.Get())
        label->SetText(engine::Format("{0} / {1}", finishedChallenges, totalChallenges));
    // The casts prevent integer division, which would turn 2 of 5 into 0 instead of 0.4. The total
    // is tested first to avoid dividing by zero, and the clamp limits only the bar; the label
    // prints the counts as given.
    const float fill = totalChallenges > 0
                           ? std::clamp(static_cast<float>(finishedChallenges) / static_cast<float>(totalChallenges), 0.0f, 1.0f)
                           : 0.0f;
    if (engine::Image* bar = bigRewardProgressBar.Get()) bar->SetFillAmount(fill);
}

void ChallengeScreen::OnBigRewardClaimButtonPressed() {
    Game::ChallengeManager* manager = Game::ChallengeManager::Instance();
    if (manager == nullptr) return;
    if (challengeType == Data::ChallengeInterval::WeeklyChallenge)
        manager->OnWeeklyChallengeBigRewardClaimButtonPressed();
    else
        manager->OnDailyChallengeBigRewardClaimButtonPressed();
}

void ChallengeScreen::OnChallengeClaimButtonPressed(ChallengeRow* row) {
    // The index is looked up at press time, so a row that was moved to the spares and reused
    // reports its current place, not an old one.
    const auto found = std::find_if(rowItems.begin(), rowItems.end(),
                                    [row](const engine::Ref<ChallengeRow>& item) { return item.Get() == row; });
    // The null test is needed besides the search, because the Ref of a destroyed row also resolves
    // to null and would match a null argument.
    if (row == nullptr || found == rowItems.end()) return;
    const int index = static_cast<int>(found - rowItems.begin());
    Game::ChallengeManager* manager = Game::ChallengeManager::Instance();
    if (manager == nullptr) return;
    if (challengeType == Data::ChallengeInterval::WeeklyChallenge)
        manager->OnWeeklyChallengeClaimButtonPressed(index);
    else
        manager->OnDailyChallengeClaimButtonPressed(index);
}

void ChallengeScreen::Countdown() {
    Game::UserData* user = Player();
    if (user == nullptr || !user->IsDataLoaded()) return;
    const bool weekly = challengeType == Data::ChallengeInterval::WeeklyChallenge;
    const engine::DateTime start = weekly ? user->WeeklyChallengeStart() : user->DailyChallengeStart();
    const engine::DateTime end = start + engine::TimeSpan::FromDays(weekly ? 7.0 : 1.0);
    // The end is converted to UTC before the subtraction, so both sides are on the same clock and
    // the local offset does not enter the result.
    const double remaining = (end.ToUniversalTime() - engine::Clock::UtcNow()).TotalSeconds();
    // Past the end, or further from it than a whole period (the clock was set back): the manager
    // starts the next period or restarts this one.
    if (remaining < 0.0 || remaining > (end - start).TotalSeconds()) {
        if (Game::ChallengeManager* manager = Game::ChallengeManager::Instance()) {
            if (weekly)
                manager->GoToNextWeeklyChallenge();
            else
                manager->GoToNextDailyChallenge();
        }
        // The timer text keeps its old value on this call; a later call writes the new period's
        // time. Exactly 0 seconds left is still shown and does not roll over.
        return;
    }
    if (engine::Text* label = timerText.Get()) label->SetText(FormatRemaining(remaining, weekly));
}

std::string ChallengeScreen::FormatRemaining(double remainingSeconds, bool withDays) {
    // Part seconds are dropped, so 0.9 reads as 0.
    const long long total = remainingSeconds > 0.0 ? static_cast<long long>(std::floor(remainingSeconds)) : 0;
    const long long seconds = total % 60;
    const long long minutes = (total / 60) % 60;
    // Without a days field the hours are not wrapped at 24. 93784 seconds give "01:02:03:04" with
    // days and "26:03:04" without.
    const long long hours = withDays ? (total / 3600) % 24 : total / 3600;
    const std::string clock = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return withDays ? TwoDigits(total / 86400) + ":" + clock : clock;
}

} // namespace Vantorra::UI
