/*
 * Runs the store's menu through its view life cycle: Load refills and opens it, Defocus shuts two
 * gates for shelf taps, and Refocus reopens them after delays. The gates are canEditUnlockedShoe
 * and canShowLockedShoe; StopDelays has to run before they are shut or timed anew, or an old timer
 * could open one too early. Update and LateUpdate then keep the idle-bonus button and the
 * promotion thumbnail in line with the current state. Presses that open another screen switch the
 * canvas off and count on Refocus to switch it on again.
 */
#include "ui/MainMenuScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/SettingsScreen.h"

#include "game/state/ChallengeManager.h"
#include "ui/AccessoriesScreen.h"
#include "ui/ChallengeButton.h"

#include "ui/Header.h"
#include "ui/LevelProgressBar.h"
#include "ui/MissingReferenceError.h"
#include "ui/RewardedVideoButton.h"
#include "ui/ScriptLocalization.h"
#include "ui/SpecialUnlockProgressBar.h"
#include "ui/UIManager.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Utils/EngineUtils.h"
#include "game/play/HapticManager.h"
#include "game/play/HapticTypes.h"
#include "game/play/SoundManager.h"
#include "game/state/ABTestingManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/TutorialLibrary.h"
#include "game/state/UserData.h"
#include "services/publisher/PLCVCrosspromoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <mutex>
#include <set>
#include <string>

namespace Vantorra::UI {

namespace {

const char* kOwner = "MainMenuScreen";

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// The screens these buttons open come later; a press is named once per run instead of failing.
void LogSkipped(const std::string& what) {
    static std::mutex lock;
    static std::set<std::string> logged;
    {
        std::lock_guard<std::mutex> guard(lock);
        // insert reports false for a name already in the set, so repeated presses of the same
        // button stay silent.
        if (!logged.insert(what).second) return;
    }
    engine::Log::Warning(std::string("MainMenuScreen :: skipped ") + what + " (not part of this build)");
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

} // namespace

void MainMenuScreen::Init() {
    // A repeated call returns before the base setup and the checks.
    if (isInitialized) return;
    UIScreen::Init();
    // Only these four are required; the other layout handles are tested where they are used.
    MissingReferenceError::Require(static_cast<bool>(giftProgressBar), "giftProgressBar", kOwner);
    MissingReferenceError::Require(static_cast<bool>(lockedShoeLabel), "lockedShoeLabel", kOwner);
    MissingReferenceError::Require(static_cast<bool>(header), "header", kOwner);
    MissingReferenceError::Require(static_cast<bool>(levelProgressBar), "levelProgressBar", kOwner);
}

void MainMenuScreen::Load(bool openOnTop) {
    // A press handler may have left the canvas non-interactable, so each load restores it.
    SetScreenInteractable(true);
    if (engine::CanvasGroup* hint = lockedShoeCanvas.Get()) {
        // The hint's object stays active and is hidden through alpha alone, so
        // ShowLockedShoeContainer only has to fade it.
        if (!hint->gameObject()->activeSelf()) hint->gameObject()->SetActive(true);
        hint->SetAlpha(0.0f);
    }
    if (SpecialUnlockProgressBar* bar = giftProgressBar.Get()) bar->GetProgressToNextUnlock();
    if (Header* top = header.Get()) top->ToggleHeader(DebugMenuScreen::HideHeader());
    // LevelProgressBar can also refresh itself when enabled; this reload covers progress that was
    // reset from the debug menu.
    if (DebugMenuScreen::JustResetProgress())
        if (LevelProgressBar* bar = levelProgressBar.Get()) bar->ReloadLevelProgression();

    Game::UserData* user = Player();
    // Levels and designs are counted apart: two finished levels with 3 designs between them give 2
    // and 3. The accessories button needs at least one level.
    const int completedLevels = user ? static_cast<int>(user->GetCompletedLevels().size()) : 0;
    const int completedDesigns = user ? user->GetCompletedDesignCount() : 0;
    if (engine::Button* button = accessoriesButton.Get()) button->SetInteractable(completedLevels > 0);

    // Cleared first, so that without a tutorial library no entries of an earlier load remain and
    // LoadPopUp hides the container.
    popUps.clear();
    Data::ContentManager* content = Data::ContentManager::Instance();
    if (Data::TutorialLibrary* tutorials = content ? content->TutorialLibrary() : nullptr)
        popUps = tutorials->GetConstants().PopUps();
    LoadPopUp(completedLevels, completedDesigns);

    UIScreen::Load(openOnTop);
    if (UIManager* ui = UIManager::Instance()) ui->ShowScene();

    // After a load the locked-shelf hint is allowed at once, while shelf taps wait 0.5 s. Only a
    // refocus delays both.
    canShowLockedShoe = true;
    canEditUnlockedShoe = false;
    // Cancels timers left from an earlier load or refocus, which would otherwise open the tap gate
    // before the new delay is over.
    StopDelays();
    unlockedShoeCR = StartCoroutine(Kestrion::Utils::EngineUtils::CR_Delay(
        this, Refocus_Unlocked_Shoe_Timer, [this] { canEditUnlockedShoe = true; }));
    // Stops a wait still running from an earlier load, so that two routines do not switch the same
    // buttons.
    if (abRoutine) StopCoroutine(abRoutine);
    abRoutine = StartCoroutine(CR_WaitForABTestingManager());
}

engine::Routine MainMenuScreen::CR_WaitForABTestingManager() {
    // The buttons start hidden and stay so until the flags are known; the wait below has no time
    // limit.
    SetActive(dailyChallengeButton.Get(), false);
    SetActive(weeklyChallengeButon.Get(), false);
    if (RewardedVideoButton* idle = idleMultiplierButton.Get()) idle->gameObject()->SetActive(false);
    while (Analytics::ABTestingManager::Instance() == nullptr || !Analytics::ABTestingManager::Instance()->Initialized())
        co_yield nullptr;
    Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
    SetActive(dailyChallengeButton.Get(), ab->Challenges());
    // The weekly button stays off whatever the flags say.
    SetActive(weeklyChallengeButon.Get(), false);
    if (RewardedVideoButton* idle = idleMultiplierButton.Get()) idle->gameObject()->SetActive(ab->IdleBonuses());
}

void MainMenuScreen::LoadPopUp(int completedLevels, int completedDesigns) {
    const Data::ShopPopupData* entry = nullptr;
    // The first entry with the right level count is final, even if its design condition then
    // fails. With entries (2 levels, 5 designs) and (2 levels, -1), a player at 2 levels and 4
    // designs sees no pop-up, so the order of the list matters.
    for (const Data::ShopPopupData& candidate : popUps) {
        if (candidate.RequiredCompletedLevels == completedLevels) {
            entry = &candidate;
            break;
        }
    }
    // -1 accepts any number of designs; other values must match exactly.
    const bool show = entry != nullptr &&
                      (entry->RequiredCompletedDesigns == -1 || entry->RequiredCompletedDesigns == completedDesigns);
    if (engine::RectTransform* container = popUpContainer.Get()) container->gameObject()->SetActive(show);
    if (!show) return;
    if (engine::Text* title = popUpTitle.Get()) title->SetText(Data::GameLibrary::GetLocalizedString(entry->TitleLocalizationKey));
    if (engine::Text* text = popUpDescription.Get())
        text->SetText(Data::GameLibrary::GetLocalizedString(entry->DescriptionLocalizationKey));
}

void MainMenuScreen::ShowCrossPromo() {
    Pellora::PLCVCrosspromoManager::ShowThumbnail();
}

void MainMenuScreen::HideCrossPromo() {
    // Hides the layout's own object as well as telling the provider to stop showing its thumbnail.
    SetActive(crossPromoThumbnail.Get(), false);
    Pellora::PLCVCrosspromoManager::HideThumbnail();
}

void MainMenuScreen::Enter() {
    UIScreen::Enter();
    ShowCrossPromo();
}

void MainMenuScreen::Exit() {
    UIScreen::Exit();
    HideCrossPromo();
}

void MainMenuScreen::Defocus(Kestrion::UI::IViewState* toState) {
    UIScreen::Defocus(toState);
    // Goes before the flags are cleared: a pending timer could otherwise set one back to true
    // while another screen covers the menu.
    StopDelays();
    canEditUnlockedShoe = false;
    canShowLockedShoe = false;
    HideCrossPromo();
}

void MainMenuScreen::Refocus(Kestrion::UI::IViewState* fromState) {
    UIScreen::Refocus(fromState);
    SetScreenInteractable(true);
    // The gates are not shut here, as Defocus has already done that; only the timers start over.
    // Taps count after 0.5 s and the hint may show after 1.5 s.
    StopDelays();
    unlockedShoeCR = StartCoroutine(Kestrion::Utils::EngineUtils::CR_Delay(
        this, Refocus_Unlocked_Shoe_Timer, [this] { canEditUnlockedShoe = true; }));
    lockedShoeCR = StartCoroutine(Kestrion::Utils::EngineUtils::CR_Delay(
        this, Refocus_Locked_Shoe_Timer, [this] { canShowLockedShoe = true; }));
    if (Game::ChallengeManager* challenges = Game::ChallengeManager::Instance()) challenges->LoadChallenges(true);
    ShowCrossPromo();
}

void MainMenuScreen::StopDelays() {
    if (unlockedShoeCR) StopCoroutine(unlockedShoeCR);
    if (lockedShoeCR) StopCoroutine(lockedShoeCR);
    // Emptying the handles lets this be called again, or with no delay running, without stopping
    // anything twice.
    unlockedShoeCR = {};
    lockedShoeCR = {};
}

void MainMenuScreen::Update() {
    Game::UserData* user = Player();
    if (user == nullptr) return;
    RewardedVideoButton* idle = idleMultiplierButton.Get();
    if (idle == nullptr || !idle->gameObject()->activeInHierarchy()) return;
    // Enabled only with an ad ready and no bonus running. While the button is visible this is
    // worked out every frame, so it overrides values set by the press handler.
    idle->SetInteractivity(idle->IsAdReady() ? !user->IsIdleBonusValid() : false);
}

void MainMenuScreen::LateUpdate() {
    if (Player() == nullptr) return;
    // The thumbnail is kept visible exactly while the menu is on top. A clip's end (seen by a routine,
    // after Update) hides it; showing it again here, before the frame is drawn, starts the next clip
    // without a blank frame in between.
    if (!IsActiveView()) {
        // The provider's state is asked first, so showing and hiding are requested only when it
        // differs from what the menu needs.
        if (Pellora::PLCVCrosspromoManager::IsThumbnailShown()) HideCrossPromo();
    } else if (!Pellora::PLCVCrosspromoManager::IsThumbnailShown()) {
        ShowCrossPromo();
    }
}

std::string MainMenuScreen::LockedShoeText(bool isReal, int designsToUnlock) {
    // A placeholder shoe has no meaningful count, so designsToUnlock is ignored.
    if (!isReal) return ScriptLocalization::MainMenuScreen::FakeDataString();
    // Only exactly 1 takes the singular word; 0 and 3 both take the plural.
    const std::string word = designsToUnlock == 1 ? ScriptLocalization::MainMenuScreen::SingularDesign()
                                                  : ScriptLocalization::MainMenuScreen::PluralDesign();
    return engine::Format(ScriptLocalization::MainMenuScreen::DesignToUnlockFormat(), designsToUnlock, word);
}

void MainMenuScreen::ShowLockedShoeContainer(bool isReal, int designsToUnlock) {
    // A refused tap does nothing at all, without text, buzz or sound.
    if (!IsActiveView() || !HasFinishedOpening() || !canShowLockedShoe) return;
    if (engine::Text* label = lockedShoeLabel.Get()) label->SetText(LockedShoeText(isReal, designsToUnlock));
    if (engine::CanvasGroup* hint = lockedShoeCanvas.Get()) {
        // Ends the fade of an earlier tap, including one waiting to fade out, so that it does not
        // work against the new one.
        engine::DOTween::Kill(hint);
        engine::Ref<engine::CanvasGroup> target = hint;
        // The hint takes 0.5 s to appear, stays 1 s and takes 0.5 s to go, 2 s in all. The second
        // fade starts from a callback, so it resolves the canvas through a handle and is skipped
        // if that is empty.
        engine::DOFade(hint, 1.0f, Locked_Shoe_Fade_Time)->OnComplete([target] {
            if (engine::CanvasGroup* group = target.Get())
                engine::DOFade(group, 0.0f, Locked_Shoe_Fade_Time)->SetDelay(Locked_Shoe_Hold_Time);
        });
    }
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::Failure);
    if (Managers::SoundManager* sounds = Managers::SoundManager::Instance())
        sounds->PlaySound(std::string(Kestrion::Generated::SoundClipNames::SFX::Shoe_Locked));
}

ChallengeButton* MainMenuScreen::DailyChallengeButtonWidget() const {
    engine::GameObject* object = dailyChallengeButton.Get();
    return object != nullptr ? object->GetComponent<ChallengeButton>() : nullptr;
}

void MainMenuScreen::OnPressOpenAccessoriesScreen() {
    // The canvas only goes non-interactable when a screen really opens on top, since the refocus
    // that makes it interactable again would otherwise never come.
    UIManager* ui = UIManager::Instance();
    AccessoriesScreen* screen = ui ? ui->AccessoriesScreen() : nullptr;
    if (screen == nullptr) {
        LogSkipped("AccessoriesScreen.Load");
        return;
    }
    SetScreenInteractable(false);
    screen->Load(AccessoriesScreenData{false, nullptr});
    // Load can return without opening anything; no refocus would follow then, so the canvas is
    // switched on again here.
    if (!screen->IsActiveOrCovered()) SetScreenInteractable(true);
}

void MainMenuScreen::OnPressOpenSettings() {
    UIManager* ui = UIManager::Instance();
    SettingsScreen* settings = ui ? ui->SettingsScreen() : nullptr;
    // Returns before the canvas is touched, so the menu stays usable when there is no settings
    // screen.
    if (settings == nullptr) {
        LogSkipped("SettingsScreen.Load");
        return;
    }
    SetScreenInteractable(false);
    settings->Load(SettingsScreenData{false});
    // Same check as for the accessories: a screen that did not open must not leave the menu
    // locked.
    if (!settings->IsActiveOrCovered()) SetScreenInteractable(true);
}

void MainMenuScreen::OnPressShoeProgress() {
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr || game->HasUnlockedAllLevels()) return;
    game->ForceShowShoeProgress();
}

void MainMenuScreen::OnPressIdleMultiplierBonus() {
    RewardedVideoButton* idle = idleMultiplierButton.Get();
    Game::GameManager* game = Game::GameManager::Instance();
    if (idle == nullptr || game == nullptr) return;
    // Switched off before the video is requested, so a second press does not go through at once.
    idle->SetInteractivity(false);
    engine::Ref<RewardedVideoButton> button = idle;
    // The result arrives through a callback, so the player is looked up then and the button is
    // reached through a handle. A claimed reward turns the bonus on and leaves the button off;
    // otherwise it is enabled again if another ad is ready.
    game->ShowRewardedVideo(
        [button](bool rewardClaimed) {
            if (rewardClaimed) {
                if (Game::UserData* user = Player()) user->EnableIdleBonusMultiplier(true);
                return;
            }
            if (RewardedVideoButton* b = button.Get()) b->SetInteractivity(b->IsAdReady());
        },
        Ads::RewardedAdTrigger::IdleMultiplier);
}

void MainMenuScreen::SetScreenInteractable(bool isInteractive) {
    // Works on the whole canvas group at once, so the single buttons keep their own interactable
    // settings.
    if (engine::CanvasGroup* group = screenCanvas.Get()) group->SetInteractable(isInteractive);
}

} // namespace Vantorra::UI
