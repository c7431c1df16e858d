/*
 * Fills the developer menu's labels and turns button presses into changes of the player state, the
 * static option flags or the running managers. Load first checks the required references through
 * Init, then clears the two one-shot flags and the day counter, and only after that fills labels,
 * buttons and decorations and opens the view. Managers are looked up afresh at each use and tested
 * for null, so the menu still opens when one is absent. A background preview outlives the press:
 * it leaves BackgroundOverride set until ShowDebugBackground or the next Load clears it.
 */
#include "ui/DebugMenuScreen.h"

#include "game/play/CameraManager.h"
#include "services/ads/AdsManager.h"
#include "game/play/LevelManager.h"
#include "game/state/ChallengeManager.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignerLibrary.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"
#include "ui/DebugEnvironmentButton.h"
#include "ui/InGameScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/MissingReferenceError.h"
#include "ui/UIManager.h"
#include "ui/VIPLevelScreen.h"
#include "ui/VIPLevelScreenData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vantorra::UI {

namespace {

// Null when there is no game manager, so callers need a single test to cover both a missing
// manager and a missing player state.
Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

Data::DesignerLibrary* Designers() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->DesignerLibrary() : nullptr;
}

Data::LevelLibrary* Levels() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->LevelLibrary() : nullptr;
}

// An unassigned label is skipped. Init does not require the hide UI, hide ads, brush teleport and
// cumulative days labels, so their updates rely on this test.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

// Yields an empty name for an index outside the designer list or an empty slot, which leaves the
// label as "Current BG : " with nothing after it. The sign is tested before the cast, as a
// negative index would become a huge unsigned one.
std::string DesignerName(int index) {
    Data::DesignerLibrary* designers = Designers();
    if (designers == nullptr || index < 0 || index >= static_cast<int>(designers->Content().size())) return {};
    const auto& designer = designers->Content()[static_cast<std::size_t>(index)];
    return designer ? designer->designerName : std::string{};
}

} // namespace

// Load calls this on each opening, so the guard lets the checks run only until the screen counts
// as initialized. The throw leaves Load before any flag or label is touched.
void DebugMenuScreen::Init() {
    if (isInitialized) return;
    UIScreen::Init();
    if (!adMediationButton) throw MissingReferenceError("adMediationButton", "DebugMenuScreen");
    if (!gameBackgroundButtonLabel) throw MissingReferenceError("gameBackgroundButtonLabel", "DebugMenuScreen");
    if (!toggleCopyrightedShoesButtonLabel) throw MissingReferenceError("toggleCopyrightedShoesButtonLabel", "DebugMenuScreen");
    if (!unlockAllShoesButtonLabel) throw MissingReferenceError("unlockAllShoesButtonLabel", "DebugMenuScreen");
    if (!unlockAllAccessoriesButtonLabel) throw MissingReferenceError("unlockAllAccessoriesButtonLabel", "DebugMenuScreen");
    if (!hideReferenceButtonLabel) throw MissingReferenceError("hideReferenceButtonLabel", "DebugMenuScreen");
    if (!hideHeaderButtonLabel) throw MissingReferenceError("hideHeaderButtonLabel", "DebugMenuScreen");
    if (!hideSubmitButtonLabel) throw MissingReferenceError("hideSubmitButtonLabel", "DebugMenuScreen");
    if (!hideDiscardButtonLabel) throw MissingReferenceError("hideDiscardButtonLabel", "DebugMenuScreen");
}

bool DebugMenuScreen::HasCompletedAllLevels() const {
    Game::GameManager* game = Game::GameManager::Instance();
    return game != nullptr && game->HasUnlockedAllLevels();
}

// Several press handlers build the same texts again for their own label, so a change of wording
// here has to be made there too.
void DebugMenuScreen::RefreshLabels() {
    SetLabel(unlockAllShoesButtonLabel, HasCompletedAllLevels() ? "All shoes unlocked" : "Unlock all shoes");
    SetLabel(unlockAllAccessoriesButtonLabel, "All accessories unlocked");
    SetLabel(gameBackgroundButtonLabel, "Current BG : " + DesignerName(currentGameBackground));
    SetLabel(toggleCopyrightedShoesButtonLabel, std::string("Shoe Prefabs : ") + (AreShoesIllegal() ? "Copyrighted" : "Default"));
    SetLabel(hideUIButtonLabel, IsShowingUI() ? "Hide UI" : "Show UI");
    SetLabel(hideAdsButtonLabel, IsShowingAds() ? "Hide Ads" : "Show Ads");
    Game::UserData* user = Player();
    SetLabel(cumulativeDaysLabel, engine::Format("Cumulative Days Played : {0}",
                                                 (user ? user->CumulativeDaysPlayed() : 0) + addedCumulativeDays));
    SetLabel(hideReferenceButtonLabel, "Reference Image : " + ToggleEnabledString(HideReferenceImage()));
    SetLabel(hideHeaderButtonLabel, "Header : " + ToggleEnabledString(HideHeader()));
    SetLabel(hideSubmitButtonLabel, "Submit Button : " + ToggleEnabledString(HideSubmit()));
    SetLabel(hideDiscardButtonLabel, "Discard Button : " + ToggleEnabledString(HideDiscard()));
    // TeleportBrush is true when the feature is on, while ToggleEnabledString expects true for
    // off, hence the negation: the default true becomes false and reads "Enabled". The hide flags
    // above already mean "off" and go in unchanged.
    SetLabel(toggleBrushTeleportLabel, "Teleport Brush : " + ToggleEnabledString(!TeleportBrush()));
}

void DebugMenuScreen::Load(bool openOnTop) {
    Init();
    SetJustResetProgress(false);
    SetBackgroundOverride(false);
    // Cleared before RefreshLabels, which adds this counter to the days it shows.
    addedCumulativeDays = 0;
    RefreshLabels();
    // The whole button object is hidden, not just disabled, when there is no ads manager or it has
    // no visual debugging to open.
    if (engine::Button* button = adMediationButton.Get()) {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        button->gameObject()->SetActive(ads != nullptr && ads->SupportsVisualDebugging());
    }
    LoadEnvironmentButtons();
    if (engine::Button* button = skipLevelButton.Get()) {
        UIManager* ui = UIManager::Instance();
        InGameScreen* hud = ui ? ui->InGameScreen() : nullptr;
        Game::LevelManager* level = Game::LevelManager::Instance();
        // Skipping is offered only while painting or lacing. The in-game screen may be covered,
        // because this menu normally opens on top of it and would otherwise hide its own button.
        const bool playing = level != nullptr && (level->IsActiveState(Game::LevelManager::GameState::Painting) ||
                                                  level->IsActiveState(Game::LevelManager::GameState::Lacing));
        button->gameObject()->SetActive(hud != nullptr && hud->IsActiveOrCovered() && playing);
    }
    // Opening comes last, so the view appears with its labels and button visibility already set.
    UIScreen::Load(openOnTop);
}

void DebugMenuScreen::OnPressHideAds() {
    flags.isShowingAds = !flags.isShowingAds;
    SetLabel(hideAdsButtonLabel, IsShowingAds() ? "Hide Ads" : "Show Ads");
    // Raised after the flip, so listeners get the new value and agree with anyone who reads
    // IsShowingAds directly.
    OnHideAdsChanged.Raise(IsShowingAds());
}

void DebugMenuScreen::OnPressHideUI() {
    flags.isShowingUI = !flags.isShowingUI;
    SetLabel(hideUIButtonLabel, IsShowingUI() ? "Hide UI" : "Show UI");
    OnHideUIChanged.Raise(IsShowingUI());
}

// The flag goes up before either reset call, so code run by those calls already sees
// JustResetProgress as true. It stays up until the menu is next loaded or the flags are reset.
void DebugMenuScreen::OnPressResetProgress() {
    SetJustResetProgress(true);
    if (Game::UserData* user = Player()) user->OnFirstLoad();
    if (Game::GameManager* game = Game::GameManager::Instance()) game->OnResetProgress();
}

// An index out of range, an empty designer slot or a missing camera manager leaves the current sky
// as it is.
void DebugMenuScreen::ApplySky(int designerIndex) {
    Data::DesignerLibrary* designers = Designers();
    if (designers == nullptr || designerIndex < 0 || designerIndex >= static_cast<int>(designers->Content().size())) return;
    const auto& designer = designers->Content()[static_cast<std::size_t>(designerIndex)];
    Managers::CameraManager* camera = Managers::CameraManager::Instance();
    if (designer && camera) camera->SetLevelSkyBox(designer->backgroundTopColour, designer->backgroundBottomColour);
}

void DebugMenuScreen::OnPressToggleBackground() {
    Data::DesignerLibrary* designers = Designers();
    const int count = designers ? static_cast<int>(designers->Content().size()) : 0;
    if (count == 0) {
        // Nothing to preview; stepping would divide by zero.
        engine::Log::Warning("DebugMenuScreen: no designers, so no background to preview");
        return;
    }
    // Wraps around at the end of the list: with 3 designers the index goes 0, 1, 2 and back to 0.
    // It is kept when the menu is reopened, although Load drops the override.
    currentGameBackground = (currentGameBackground + 1) % count;
    SetLabel(gameBackgroundButtonLabel, "Current BG : " + DesignerName(currentGameBackground));
    ApplySky(currentGameBackground);
    // Set after the sky is applied here, so that a level load, which brings its own sky, can put
    // the preview back through ShowDebugBackground.
    SetBackgroundOverride(true);
}

void DebugMenuScreen::ShowDebugBackground() {
    ApplySky(currentGameBackground);
    SetBackgroundOverride(false);
}

// Changes only the flag and its label; nothing here swaps a shoe that already exists.
void DebugMenuScreen::OnPressToggleCopyrightedShoes() {
    SetAreShoesIllegal(!AreShoesIllegal());
    SetLabel(toggleCopyrightedShoesButtonLabel, std::string("Shoe Prefabs : ") + (AreShoesIllegal() ? "Copyrighted" : "Default"));
}

void DebugMenuScreen::OnPressUnlockAllShoes() {
    if (HasCompletedAllLevels()) return;
    SetLabel(unlockAllShoesButtonLabel, "All shoes unlocked");
    Data::LevelLibrary* levels = Levels();
    Game::UserData* user = Player();
    if (levels == nullptr || user == nullptr) return;
    // Levels marked as fake data are passed over and keep their state, as are empty slots in the
    // list.
    for (const auto& level : levels->NormalLevelData())
        if (level && !level->isFakeData) user->SetLevelUnlocked(level->Id());
}

void DebugMenuScreen::OnPressAddCash() {
    if (Game::UserData* user = Player()) user->AddCurrency(cashToAdd);
}

// Only the flag and label change here. The design complete screen reads this flag in its Load, so
// a copy of that screen already open keeps its reference panel until it is loaded again.
void DebugMenuScreen::OnPressToggleReferenceImage() {
    SetHideReferenceImage(!HideReferenceImage());
    SetLabel(hideReferenceButtonLabel, "Reference Image : " + ToggleEnabledString(HideReferenceImage()));
}

// The design complete screen hands this flag to its header while loading, so there too the change
// shows from its next Load on.
void DebugMenuScreen::OnPressToggleHeader() {
    SetHideHeader(!HideHeader());
    SetLabel(hideHeaderButtonLabel, "Header : " + ToggleEnabledString(HideHeader()));
}

void DebugMenuScreen::OnPressToggleSubmit() {
    SetHideSubmit(!HideSubmit());
    SetLabel(hideSubmitButtonLabel, "Submit Button : " + ToggleEnabledString(HideSubmit()));
}

void DebugMenuScreen::OnPressToggleDiscard() {
    SetHideDiscard(!HideDiscard());
    SetLabel(hideDiscardButtonLabel, "Discard Button : " + ToggleEnabledString(HideDiscard()));
}

// The label is computed after the flip: from the default true, the first press stores false, which
// is negated to true and reads "Disabled".
void DebugMenuScreen::OnPressToggleBrushTeleport() {
    SetTeleportBrush(!TeleportBrush());
    SetLabel(toggleBrushTeleportLabel, "Teleport Brush : " + ToggleEnabledString(!TeleportBrush()));
}

void DebugMenuScreen::OnPressSkipLevel() {
    if (Game::LevelManager* level = Game::LevelManager::Instance()) level->SkipLevel();
}

void DebugMenuScreen::OnPressClose() {
    CloseSelf();
    UIManager* ui = UIManager::Instance();
    MainMenuScreen* menu = ui ? ui->MainMenuScreen() : nullptr;
    // The store is entered only when the main menu is showing or covered. Opened over a running
    // level, the menu just closes and the level is left alone.
    if (menu != nullptr && menu->IsActiveOrCovered())
        if (Game::GameManager* game = Game::GameManager::Instance()) game->GoToStore();
}

void DebugMenuScreen::OnPressCumulativeDaysButton() {
    ++addedCumulativeDays;
    Game::UserData* user = Player();
    if (user != nullptr) user->ForceIncreaseCumulativeDays();
    SetLabel(cumulativeDaysLabel, engine::Format("Cumulative Days Played : {0}",
                                                 (user ? user->CumulativeDaysPlayed() : 0) + addedCumulativeDays));
}

void DebugMenuScreen::OnPressNextDailyChallengeDayButton() {
    // Moving the start back one day makes the challenge look one day older, the same as letting a
    // day pass. The challenges are reloaded afterwards because they have to see the moved date.
    if (Game::UserData* user = Player()) user->SetDailyChallengeStart(user->DailyChallengeStart().AddDays(-1));
    if (Game::ChallengeManager* challenges = Game::ChallengeManager::Instance()) challenges->LoadChallenges(true);
}

void DebugMenuScreen::OnPressNextWeeklyChallengeWeekButton() {
    // Seven days back equals one full week gone by, so a single press reaches the next weekly
    // step.
    if (Game::UserData* user = Player()) user->SetWeeklyChallengeStart(user->WeeklyChallengeStart().AddDays(-7));
    if (Game::ChallengeManager* challenges = Game::ChallengeManager::Instance()) challenges->LoadChallenges(true);
}

void DebugMenuScreen::OnPressNextVIPLevel() {
    Data::LevelLibrary* levels = Levels();
    if (levels == nullptr) return;
    const auto& vip = levels->VIPLevelData();
    // Offers the first VIP level whose id has not been offered yet, then stops. The ids live only
    // in this screen object, so the round continues when the menu is reopened.
    for (const auto& level : vip) {
        if (!level || std::find(debugOfferedVipLevelIds.begin(), debugOfferedVipLevelIds.end(), level->Id()) !=
                          debugOfferedVipLevelIds.end())
            continue;
        UIManager* ui = UIManager::Instance();
        if (VIPLevelScreen* screen = ui ? ui->VIPLevelScreen() : nullptr) {
            VIPLevelScreenData data;
            data.LevelData = level.get();
            screen->Load(data);
        }
        // Recorded even when there is no VIP screen to show it, so repeated presses still move
        // through the list.
        debugOfferedVipLevelIds.push_back(level->Id());
        break;
    }
    // Starts a new round once each level has had its turn: with three levels, the third press
    // brings the list to 3 ids and empties it, and the fourth press offers the first level again.
    if (debugOfferedVipLevelIds.size() >= vip.size()) debugOfferedVipLevelIds.clear();
}

void DebugMenuScreen::LoadEnvironmentButtons() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::EnvironmentLibrary* library = content ? content->EnvironmentLibrary() : nullptr;
    if (library == nullptr) return;
    const auto& records = library->Content();
    if (!hasInitEnvironments) {
        engine::Transform* container = environmentButtonsContainer.Get();
        // Leaves hasInitEnvironments false, so a later Load tries to build the buttons again.
        if (container == nullptr || environmentButtonPrefab.empty()) return;
        for (std::size_t i = 0; i < records.size(); ++i) {
            engine::GameObject* object = engine::Prefabs::Instantiate(environmentButtonPrefab, container);
            DebugEnvironmentButton* button = object ? object->GetComponent<DebugEnvironmentButton>() : nullptr;
            if (button == nullptr) {
                engine::Log::Error("DebugMenuScreen: '" + environmentButtonPrefab + "' has no DebugEnvironmentButton");
                return;
            }
            // Buttons are added in record order, and the refresh below pairs button i with record
            // i by position alone. Skipping or reordering entries here would show decorations
            // under the wrong button.
            environmentUnlockButtons.push_back(button);
        }
        hasInitEnvironments = true;
    }
    Game::UserData* user = Player();
    // Read again on each Load, since unlocks can change between openings while the buttons are
    // kept. Without a player state the list is empty and each decoration shows as locked.
    const std::vector<std::string> unlocked = user ? user->UnlockedEnvironmentIds() : std::vector<std::string>{};
    // Bounded by both lists, so a catalogue whose length differs from the number of buttons is
    // never read past its end.
    for (std::size_t i = 0; i < environmentUnlockButtons.size() && i < records.size(); ++i) {
        DebugEnvironmentButton* button = environmentUnlockButtons[i].Get();
        const Data::EnvironmentData* record = records[i].get();
        if (button == nullptr || record == nullptr) continue;
        button->Load(record, std::find(unlocked.begin(), unlocked.end(), record->Id()) != unlocked.end());
    }
}

void DebugMenuScreen::OnPressPlayDebugLevel() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    Data::NormalLevelData* level = library ? library->GetConstants().DebugLevelData() : nullptr;
    Game::GameManager* game = Game::GameManager::Instance();
    if (level == nullptr || game == nullptr) {
        engine::Log::Warning("DebugMenuScreen: the catalogue has no debug level to play");
        return;
    }
    // A level without designs is still loaded, with a null design; front() on an empty list would
    // be undefined behaviour.
    game->LoadLevel(level, level->designs.empty() ? nullptr : level->designs.front().get());
}

// Without an ads manager or a mediator the press does nothing and logs nothing.
void DebugMenuScreen::OnPressShowMediationDebugger() {
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (Ads::AdMediator* mediator = ads ? ads->AdMediator() : nullptr) mediator->ShowMediationDebugger();
}

void DebugMenuScreen::OnPressShowRV() {
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (Ads::AdMediator* mediator = ads ? ads->AdMediator() : nullptr) mediator->ShowRewardedAd(nullptr, nullptr);
}

} // namespace Vantorra::UI
