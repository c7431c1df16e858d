/*
 * Collects the pop-ups due on a store entry and shows them one at a time.
 * SetUnlockDataAndStartFlow fills the member entries (gift, shoe progress, VIP offer, rating flag)
 * from the player state and the catalogue, then calls ProgressUnlockFlow, which tries the steps in
 * a fixed order and stops at the first that opens a screen. A step that cannot open its screen
 * returns false, so the chain moves on within the same call. The gift, shoe and VIP steps clear
 * their entry before loading the screen, so a callback from that screen does not find the same
 * step due again.
 */
#include "game/state/GameFlowManager.h"
#include "ui/DebugMenuScreen.h"

#include "game/state/ChallengeManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DailyGiftLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"
#include "game/state/VIPLevelData.h"
#include "ui/DailyGiftScreen.h"
#include "ui/OfflineRewardScreen.h"
#include "ui/ShoeProgressScreen.h"
#include "ui/UIManager.h"
#include "ui/VIPLevelScreen.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Vantorra::Game {

namespace {

const char* kLogPrefix = "GameFlowManager :: ";

UI::UIManager* Screens() { return UI::UIManager::Instance(); }

GameManager* Game() { return GameManager::Instance(); }

UserData* Player() {
    GameManager* game = Game();
    return game ? game->UserData() : nullptr;
}

Data::LevelLibrary* Levels() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->LevelLibrary() : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void LogSkipped(const std::string& what) {
    engine::Log::Warning(std::string(kLogPrefix) + "skipped " + what + " (not part of this build)");
}

} // namespace

void GameFlowManager::Awake() {
    // The first component to wake keeps the slot; a later one stays alive but unregistered, so
    // Instance() goes on returning the first.
    if (GameFlowManager* current = instance.Get(); current != nullptr && current != this) {
        engine::Log::Warning(std::string(kLogPrefix) + "a second pop-up chain woke; it is not used");
        return;
    }
    instance = this;
}

void GameFlowManager::OnDestroy() {
    // An unregistered second component runs this too; without the test its end would unregister
    // the one in use.
    if (instance.Get() == this) instance = nullptr;
}

// Needs both the player state and the catalogue. If either is absent the new data is still stored,
// but the due entries keep their old values, IsDataSet() does not change and no pop-up is tried.
void GameFlowManager::SetUnlockDataAndStartFlow(GameFlowManagerData newData) {
    data = newData;
    UserData* user = Player();
    Data::ContentManager* content = Data::ContentManager::Instance();
    if (user == nullptr || content == nullptr) {
        engine::Log::Error(std::string(kLogPrefix) + "needs the player state and the catalogue; no pop-ups");
        return;
    }

    // Cleared first, so a gift left unshown by an earlier entry does not stay due when today is
    // not a new day.
    dailyGift = nullptr;
    if (user->CheckIfNewDay()) {
        if (Data::DailyGiftLibrary* gifts = content->DailyGiftLibrary())
            dailyGift = gifts->GetGiftForDay(user->CurrentGiftDay());
    }

    GetShoeProgress();

    // Goes through the VIP levels in catalogue order and stops at the first one due at this design
    // count, whether or not it was offered before. If it was, the entry is left as it is and later
    // VIP levels are not considered.
    if (Data::LevelLibrary* levels = Levels()) {
        const int designs = user->GetCompletedDesignCount();
        for (const auto& vip : levels->VIPLevelData()) {
            if (!vip || !vip->ShouldOfferLevel(designs)) continue;
            if (!user->HasOfferedVIPLevel(vip->Id())) vipLevelScreenData = UI::VIPLevelScreenData{vip.get()};
            break;
        }
    }

    // Counts designs, not levels: records with 2, 1 and 1 designs give 4. With a threshold of 4
    // the rating step is then due, unless the player has seen it. Without a game library the
    // default of GameConstants applies.
    int normalDesigns = 0;
    for (const UserLevelSaveData& level : user->GetCompletedLevels())
        normalDesigns += static_cast<int>(level.Designs.size());
    const Data::GameLibrary* game = content->GameLibrary();
    const int rateAfter = game ? game->GetConstants().showRateAfterLevel : Data::GameConstants{}.showRateAfterLevel;
    showRatePopup = normalDesigns >= rateAfter && !user->HasSeenRatePopup();

    if (StoreManager* store = StoreManager::Instance())
        store->Load(user->GetCompletedLevels());
    else
        LogSkipped("StoreManager.Load");
    UI::DebugMenuScreen::SetJustResetProgress(false);

    // Set before the flow runs, so a screen opened by it already sees IsDataSet() as true.
    // ForceShowShoeProgress leaves the flag alone.
    isDataSet = true;
    ProgressUnlockFlow();
}

// The gift and rating entries stay as they were and the chain starts from its top, so an offline
// reward or a gift still waiting shows ahead of the progress pop-up.
void GameFlowManager::ForceShowShoeProgress(GameFlowManagerData newData) {
    data = newData;
    GetShoeProgress();
    vipLevelScreenData.reset();
    ProgressUnlockFlow();
}

// Settles on one of three outcomes: a shoe to claim, plain progress towards the next shoe, or
// nothing. The entry is reset before the null checks, so a missing manager or library leaves
// nothing due.
void GameFlowManager::GetShoeProgress() {
    GameManager* game = Game();
    UserData* user = Player();
    Data::LevelLibrary* levels = Levels();
    shoeProgressScreenData.reset();
    if (game == nullptr || user == nullptr || levels == nullptr) return;
    const bool allUnlocked = game->HasUnlockedAllLevels();

    const float progress = user->GetDesignProgress();
    if (progress > data.NextLevelUnlock) {
        // Progress beyond the next threshold is the speed-up bonus overshooting it; only that bonus
        // is taken back. Completed designs are never subtracted: with no locked shoe left (threshold
        // 0) the old rule would have wiped the player's whole progress and kept lowering it below
        // zero with every further design.
        const float added = user->AddedProgressToNextLevel();
        // With progress 12, a threshold of 10 and a bonus of 5, the excess is 2 and 2 is taken
        // back; with a bonus of 1, just that 1 is. A negative bonus counts as 0.
        const float excess = progress - data.NextLevelUnlock;
        const float removed = std::min(excess, std::max(added, 0.0f));
        if (removed > 0.0f) user->AddProgressToNextLevel(-removed);
    }

    // Truncation means a shoe is reached at its full count: 9.6 becomes 9 and does not match a
    // threshold of 10.
    const int reached = static_cast<int>(progress);
    Data::NormalLevelData* level = nullptr;
    for (const auto& candidate : levels->NormalLevelData()) {
        if (candidate && candidate->designsToUnlock == reached) {
            level = candidate.get();
            break;
        }
    }

    // The level stays locked until the player claims it on the progress screen, which is the only
    // way to unlock it; so the claim is offered on every store entry until it happens (a chain that
    // leads into a level may end before the screen shows), while the announcement itself (the
    // challenge count, the shelf's "new" mark) happens once.
    if (level != nullptr && !Contains(user->GetUnlockedLevelIds(), level->Id())) {
        // The third value is where progress stood before the gain: progress 10 after a gain of 1
        // gives 9.
        shoeProgressScreenData = UI::ShoeProgressScreenData{level, level->Id(), progress - data.PrevProgress,
                                                            data.NextLevelUnlock};
        std::vector<std::string>& announced = game->JustUnlockedLevelIds();
        if (!Contains(announced, level->Id())) {
            if (ChallengeManager* challenges = ChallengeManager::Instance())
                challenges->OnNewShoeUnlocked(level->Id());
            announced.push_back(level->Id());
        }
        // There is room for one shoe entry, and a shoe to claim takes it ahead of plain progress.
        return;
    }
    if (allUnlocked) return;
    // ShowShoeProgress stores the progress it last showed, so a store entry without a change stays
    // quiet. A forced pop-up gets the current progress as both start and end; otherwise the start
    // lies PrevProgress lower.
    if (progress != user->PreviouslyShownProgress() || data.ForceShowProgress) {
        const int next = static_cast<int>(game->GetNextLevelUnlock());
        for (const auto& candidate : levels->NormalLevelData()) {
            if (!candidate || candidate->isFakeData || candidate->designsToUnlock != next) continue;
            const float from = data.ForceShowProgress ? progress : progress - data.PrevProgress;
            shoeProgressScreenData = UI::ShoeProgressScreenData{nullptr, candidate->Id(), from, progress};
            break;
        }
    }
}

// The order of the steps is their priority. A step returns true once its screen is open, which
// ends this call; the rating step returns nothing because no step follows it.
void GameFlowManager::ProgressUnlockFlow() {
    engine::Log::Info("GameFlowManager :: ProgressUnlockFlow");
    if (ShowOfflineReward()) return;
    if (ShowDailyGift()) return;
    if (ShowShoeProgress()) return;
    if (OfferVIPLevel()) return;
    if (showRatePopup) AskForRating();
}

bool GameFlowManager::ShowOfflineReward() {
    GameManager* game = Game();
    UserData* user = Player();
    // Earnings below 1 are not shown but stay stored, so a later check can still find them.
    if (game == nullptr || user == nullptr || !game->FtueScreens() || user->OfflineEarningAmount() < 1.0f)
        return false;
    UI::UIManager* ui = Screens();
    UI::OfflineRewardScreen* screen = ui ? ui->OfflineRewardScreen() : nullptr;
    if (screen == nullptr) {
        LogSkipped("OfflineRewardScreen.Load");
        return false;
    }
    engine::Log::Info("ProgressUnlockFlow :: Show Offline Rewards Popup");
    // Amount and duration are handed over before the stored amount is zeroed; the other way round
    // the screen would get 0. Zeroing also keeps the step from being due at the next call. A
    // missing screen returns earlier and keeps the earnings.
    screen->Load(UI::OfflineRewardScreenData{user->OfflineEarningAmount(), user->OfflineEarningSeconds()});
    user->SetOfflineEarningAmount(0.0f);
    return true;
}

bool GameFlowManager::ShowDailyGift() {
    if (dailyGift == nullptr) return false;
    // The entry serves just as a signal here: the calendar gets the whole gift list and the
    // current day. It is dropped even if the screen turns out to be missing.
    dailyGift = nullptr;
    UserData* user = Player();
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::DailyGiftLibrary* gifts = content ? content->DailyGiftLibrary() : nullptr;
    UI::UIManager* ui = Screens();
    UI::DailyGiftScreen* screen = ui ? ui->DailyGiftScreen() : nullptr;
    if (user == nullptr || gifts == nullptr || screen == nullptr) {
        LogSkipped("DailyGiftScreen.Load");
        return false;
    }
    UI::DailyGiftScreenData screenData;
    for (const auto& gift : gifts->Content())
        if (gift) screenData.DailyGifts.push_back(gift.get());
    screenData.CurrentDay = user->CurrentGiftDay();
    screen->Load(std::move(screenData));
    // A calendar that refused to open never calls back; the chain goes on instead of stalling.
    if (!screen->IsActiveOrCovered()) return false;
    return true;
}

bool GameFlowManager::ShowShoeProgress() {
    if (!shoeProgressScreenData) return false;
    // Copied because reset() destroys the value held by the optional.
    const UI::ShoeProgressScreenData due = *shoeProgressScreenData;
    shoeProgressScreenData.reset();
    UserData* user = Player();
    UI::UIManager* ui = Screens();
    UI::ShoeProgressScreen* screen = ui ? ui->ShoeProgressScreen() : nullptr;
    if (user == nullptr || screen == nullptr) {
        LogSkipped("ShoeProgressScreen.Load");
        return false;
    }
    screen->Load(due);
    user->SetPreviouslyShownProgress(user->GetDesignProgress());
    return true;
}

bool GameFlowManager::OfferVIPLevel() {
    if (!vipLevelScreenData) return false;
    const UI::VIPLevelScreenData offer = *vipLevelScreenData;
    vipLevelScreenData.reset();
    UserData* user = Player();
    UI::UIManager* ui = Screens();
    UI::VIPLevelScreen* screen = ui ? ui->VIPLevelScreen() : nullptr;
    if (user == nullptr || screen == nullptr || offer.LevelData == nullptr) {
        LogSkipped("VIPLevelScreen.Load");
        return false;
    }
    screen->Load(offer);
    // Recorded after the screen has loaded, so an offer skipped for lack of a screen is not marked
    // as offered and can be found again on the next store entry.
    user->AddOfferedVIPLevel(offer.LevelData->Id());
    return true;
}

void GameFlowManager::AskForRating() {
    engine::Log::Info("RateMyApp :: AskForReviewNow");
    // The mark in the player state keeps the next store entry from making this step due again; the
    // local flag ends it for the current chain.
    if (UserData* user = Player()) user->SetHasSeenRatePopup();
    showRatePopup = false;
}

} // namespace Vantorra::Game
