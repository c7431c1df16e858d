/*
 * Shows the progress towards the next shoe as a filling bar and, when a shoe has just been
 * unlocked, lets the player claim it and flies it to its shelf. Load resets the view and starts a
 * wait for the opening, which leads to UpdateProgressBar and one of two branches: a reveal ending
 * in the claim button, or a plain fill ending in the continue and speed-up buttons. Claim and
 * continue each stop the running waits, start the closing animation and finish once it is over.
 * The three routine handles are shared, so they are stopped before a new chain starts.
 */
#include "ui/ShoeProgressScreen.h"

#include "game/play/CameraManager.h"
#include "game/play/HapticManager.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/ShoeShelf.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"
#include "ui/MissingReferenceError.h"
#include "ui/ProgressBarView.h"
#include "ui/RewardedVideoButton.h"
#include "ui/UIManager.h"
#include "ui/UIShoeSpawner.h"
#include "services/publisher/PLCVCrosspromoManager.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Save/SaveManager.h"
#include "framework/Utils/EngineUtils.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Vantorra::UI {

namespace {

const char* kOwner = "ShoeProgressScreen";

void Haptic(Managers::HapticTypes type) {
    if (auto* haptics = Managers::HapticManager::Instance()) haptics->TriggerFeedback(type);
}

// Kills the target's tweens first, since a grow animation still running would overwrite this scale
// on its next step.
void SetScaleNow(engine::Transform* target, float scale) {
    if (target == nullptr) return;
    engine::DOTween::Kill(target);
    target->SetLocalScale({scale, scale, scale});
}

Data::LevelLibrary* Levels() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content ? content->LevelLibrary() : nullptr;
}

void LogSkipped(const std::string& what) {
    engine::Log::Warning(std::string(kOwner) + " :: skipped " + what + " (not part of this build)");
}

} // namespace

void ShoeProgressScreen::Init() {
    // Load calls this on every showing, so a repeat returns before the base setup and the
    // reference checks.
    if (isInitialized) return;
    UIView::Init();
    MissingReferenceError::Require(static_cast<bool>(unlockedItemName), "unlockedItemName", kOwner);
    MissingReferenceError::Require(static_cast<bool>(titleLabel), "titleLabel", kOwner);
    MissingReferenceError::Require(static_cast<bool>(confetti), "confetti", kOwner);
    MissingReferenceError::Require(static_cast<bool>(unlockPFX), "unlockPFX", kOwner);
    MissingReferenceError::Require(static_cast<bool>(shoePairSpawner), "shoePairSpawner", kOwner);
    MissingReferenceError::Require(static_cast<bool>(claimButton), "claimButton", kOwner);
    MissingReferenceError::Require(static_cast<bool>(continueButton), "continueButton", kOwner);
    MissingReferenceError::Require(static_cast<bool>(speedUpButton), "speedUpButton", kOwner);
    MissingReferenceError::Require(static_cast<bool>(progressBar), "progressBar", kOwner);
}

// Compares the drawn value with its target and allows a small tolerance for float error. A missing
// bar counts as settled, so a wait on it ends instead of hanging.
bool ShoeProgressScreen::IsBarAnimating() const {
    const ProgressBarView* bar = progressBar.Get();
    return bar != nullptr && std::fabs(bar->DisplayedValue() - bar->Value()) > 1e-4f;
}

void ShoeProgressScreen::SetBarTo(float amount) {
    ProgressBarView* bar = progressBar.Get();
    Game::GameManager* game = Game::GameManager::Instance();
    if (bar == nullptr || game == nullptr) return;
    // The bar covers only the stretch between two unlock thresholds. With thresholds 100 and 300,
    // an amount of 150 becomes SetValue(50, 200), a quarter of the bar.
    const float latest = game->GetLatestLevelUnlock();
    const float next = game->GetNextLevelUnlock();
    bar->SetValue(amount - latest, next - latest);
}

void ShoeProgressScreen::LoadProgressElements(const ShoeProgressScreenData& screenData) {
    // Animation is off while the previous progress is set, so the bar jumps there.
    // UpdateProgressBar turns it on before setting the current progress, and the player sees only
    // the gain being filled.
    if (ProgressBarView* bar = progressBar.Get()) bar->animate = false;
    SetBarTo(screenData.PrevProgress);
    progress = screenData.CurrentProgress;
}

void ShoeProgressScreen::StopScreenRoutines() {
    if (openRoutine) StopCoroutine(openRoutine);
    if (barRoutine) StopCoroutine(barRoutine);
    if (stateRoutine) StopCoroutine(stateRoutine);
    // Emptied handles keep a later call from stopping the same routines again.
    openRoutine = {};
    barRoutine = {};
    stateRoutine = {};
}

void ShoeProgressScreen::Load(ShoeProgressScreenData screenData, bool openOnTop) {
    Init();
    // A speed-up reloads the screen while it is open; the old showing's waits must not finish it.
    StopScreenRoutines();
    // Copied because the routines and click handlers read it long after screenData has been moved
    // into the base Load.
    data = screenData;
    LoadProgressElements(data);

    if (engine::GameObject* effect = confetti.Get()) effect->SetActive(false);
    if (engine::GameObject* effect = unlockPFX.Get()) effect->SetActive(false);
    // Both buttons start at zero size, and the branch chosen in UpdateProgressBar grows only its
    // own one back.
    SetScaleNow(claimButton.Get(), 0.0f);
    SetScaleNow(continueButton.Get(), 0.0f);
    if (RewardedVideoButton* speedUp = speedUpButton.Get()) speedUp->SetInteractivity(false);

    if (engine::Text* name = unlockedItemName.Get()) name->gameObject()->SetActive(false);
    if (engine::Text* title = titleLabel.Get()) title->gameObject()->SetActive(true);

    // The spawner clears its anchors itself, the previous silhouette included.
    shoe = nullptr;
    Data::NormalLevelData* nextShoe = nullptr;
    if (Data::LevelLibrary* levels = Levels()) {
        for (const auto& level : levels->NormalLevelData()) {
            // Matches by id and skips empty entries; an id not in the list leaves nextShoe null
            // and leads to the warning below.
            if (level && level->Id() == data.NextShoeLevelId) {
                nextShoe = level.get();
                break;
            }
        }
    }
    UIShoeSpawner* spawner = shoePairSpawner.Get();
    // When no silhouette can be spawned, shoe stays null and the showing goes on; a later claim
    // then closes the screen without a flight.
    if (nextShoe != nullptr && spawner != nullptr && !nextShoe->ShopPrefab().empty())
        shoe = spawner->SpawnShoeAsSilhouette(nextShoe->ShopPrefab());
    else
        engine::Log::Warning(std::string(kOwner) + " :: no silhouette for shoe '" + data.NextShoeLevelId +
                             "'");

    // The thumbnail stays hidden while the screen is up; CloseSelf and Exit bring it back.
    Pellora::PLCVCrosspromoManager::HideThumbnail();

    UIScreen::Load(std::move(screenData), openOnTop);
    // Started after the base Load because the routine waits for the opening which that call sets
    // off.
    openRoutine = StartCoroutine(CR_WaitTillOpen());
}

engine::Routine ShoeProgressScreen::CR_WaitTillOpen() {
    // Holding the bar back until the screen is open keeps the fill from playing during the opening
    // animation.
    co_yield engine::Wait::Until([this] { return HasFinishedOpening(); });
    if (animator) animator->SetBool(Bool_ShowShoe, true);
    UpdateProgressBar();
}

void ShoeProgressScreen::UpdateProgressBar() {
    if (ProgressBarView* bar = progressBar.Get()) bar->animate = true;
    // A newly unlocked shoe takes the reveal path, where the continue and speed-up buttons stay
    // off and claiming is the next step.
    if (data.NewUnlockedLevel != nullptr) {
        barRoutine = StartCoroutine(CR_NewShoeReveal());
        return;
    }
    SetBarTo(progress);
    // The buttons come only after the bar has settled, so the player cannot speed up or leave by
    // them in the middle of the fill.
    barRoutine = StartCoroutine(CR_WaitForProgress([this] {
        if (engine::Transform* button = continueButton.Get())
            engine::DOScale(button, 1.0f, Button_Grow_Time)->SetEase(engine::Ease::OutBack);
        if (RewardedVideoButton* speedUp = speedUpButton.Get()) speedUp->SetInteractivity(true);
    }));
}

engine::Routine ShoeProgressScreen::CR_NewShoeReveal() {
    // Leaves the title and the previous progress on view for New_Shoe_Delay before the shoe's name
    // replaces the title.
    co_yield Kestrion::Utils::EngineUtils::CR_Delay(this, New_Shoe_Delay, nullptr);
    if (engine::Text* title = titleLabel.Get()) title->gameObject()->SetActive(false);
    if (engine::Text* name = unlockedItemName.Get()) {
        if (data.NewUnlockedLevel != nullptr) name->SetText(data.NewUnlockedLevel->name);
        name->gameObject()->SetActive(true);
    }
    // The new shoe is still locked, so the next threshold is its own and the bar fills.
    SetBarTo(progress);
    // Saves before the wait, so it does not depend on the fill being watched to its end. The
    // unlock itself is recorded later, in OnClickClaim.
    if (SaveManager* save = SaveManager::Instance()) save->Save();
    co_yield CR_WaitForProgress([this] {
        if (engine::Transform* button = claimButton.Get())
            engine::DOScale(button, 1.0f, Button_Grow_Time)->SetEase(engine::Ease::OutBack);
        Haptic(Managers::HapticTypes::Success);
        if (engine::GameObject* effect = confetti.Get()) effect->SetActive(true);
        if (engine::GameObject* effect = unlockPFX.Get()) effect->SetActive(true);
    });
}

engine::Routine ShoeProgressScreen::CR_WaitForProgress(std::function<void()> onComplete) {
    if (auto* sound = Managers::SoundManager::Instance())
        sound->PlaySound(std::string(Kestrion::Generated::SoundClipNames::SFX::Shoe_Progress));
    // The bar's tween starts moving on the next animation step, so look at it only after one frame.
    co_yield nullptr;
    // Gives one light tap per tick while the bar moves. The end is noticed only at a tick, so
    // onComplete can run up to Progress_Tick_Time late; a bar with no distance to cover skips the
    // loop and completes after the single frame.
    while (IsBarAnimating()) {
        Haptic(Managers::HapticTypes::LightImpact);
        co_yield engine::Wait::Seconds(Progress_Tick_Time);
    }
    if (onComplete) onComplete();
}

engine::Routine ShoeProgressScreen::CR_WaitForState(std::string stateName, std::function<void()> onComplete) {
    // Without a controller there is no state to wait for; waiting would hold the chain forever.
    if (animator && animator->runtimeAnimatorController()) {
        // Waits first for the state to be entered and then for it to be left; the second wait
        // alone would pass at once, as the animator has not reached the state yet. An animator
        // that disappears ends both waits. stateName is a by-value parameter kept in the
        // coroutine's frame, so capturing it by reference is valid across the suspensions.
        co_yield engine::Wait::Until([this, &stateName] {
            return !animator || animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
        });
        co_yield engine::Wait::While([this, &stateName] {
            return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
        });
    }
    if (onComplete) onComplete();
}

void ShoeProgressScreen::OnClickClaim() {
    Data::NormalLevelData* level = data.NewUnlockedLevel;
    Game::GameManager* game = Game::GameManager::Instance();
    // Checked before anything changes, so a refused claim leaves the button, the save and the
    // animation as they were.
    if (level == nullptr || game == nullptr || game->UserData() == nullptr) {
        engine::Log::Error(std::string(kOwner) + " :: claim without a new shoe or a player state");
        return;
    }
    // Collapsed at once so that the button is out of reach while the closing animation plays.
    if (engine::Transform* button = claimButton.Get()) SetScaleNow(button, 0.0f);
    // The unlock is stored and saved before any animation, so a flight that is cut short or
    // skipped does not lose the shoe.
    game->UserData()->SetLevelUnlocked(level->Id());
    if (SaveManager* save = SaveManager::Instance()) save->Save();
    Haptic(Managers::HapticTypes::MediumImpact);
    if (animator) {
        animator->SetTrigger(Trig_ShoeMovement);
        animator->SetBool(Bool_IsOpen, false);
    }
    // Must precede the assignment below, since it would otherwise stop the new wait as well. The
    // flight begins only when the closing state has been left.
    StopScreenRoutines();
    stateRoutine = StartCoroutine(CR_WaitForState(State_ClosingShoeClaim, [this] { MoveShoeToPosition(); }));
}

void ShoeProgressScreen::MoveShoeToPosition() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::StoreManager* store = Game::StoreManager::Instance();
    engine::GameObject* shoeObject = shoe.Get();
    Data::LevelLibrary* levels = Levels();

    // Shared by the early exit and the end of the flight. It reads shoe again when it runs, so a
    // model already gone is not destroyed twice, and it loads the shelves from the completed
    // levels after the screen has been told to close.
    auto finish = [this] {
        if (engine::GameObject* flown = shoe.Get()) engine::Object::Destroy(flown);
        shoe = nullptr;
        CloseSelf();
        Game::GameManager* manager = Game::GameManager::Instance();
        Game::StoreManager* shelves = Game::StoreManager::Instance();
        if (manager != nullptr && manager->UserData() != nullptr && shelves != nullptr)
            shelves->Load(manager->UserData()->GetCompletedLevels());
    };

    int index = -1;
    if (levels != nullptr) {
        const auto& normal = levels->NormalLevelData();
        for (std::size_t i = 0; i < normal.size(); ++i) {
            // Compares addresses, not ids, so NewUnlockedLevel must point at the library's own
            // entry; a copy with the same id would not be found.
            if (normal[i].get() == data.NewUnlockedLevel) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // Shelves are asked for counting from 1: the first level in the list, index 0, belongs to
    // shelf 1. An index of -1 means the level was not found and skips the lookup.
    Game::ShoeShelf* shelf = (store != nullptr && index >= 0) ? store->FindShelf(index + 1) : nullptr;
    // The claim is already saved at this point, so closing here loses only the flight.
    if (shoeObject == nullptr || shelf == nullptr || game == nullptr) {
        engine::Log::Warning(std::string(kOwner) + " :: no shoe or no shelf to fly to; closing at once");
        finish();
        return;
    }

    // The silhouette lives in the interface; find the store point under the same screen spot. With
    // a UI camera it lies as far in front of the store camera as the canvas is from the UI camera; on
    // an overlay canvas (no UI camera) the shoe's position already is its screen spot, and the flight
    // starts at the shelf's own depth.
    engine::Vector3 worldPoint = shoeObject->transform()->position();
    auto* cameras = Managers::CameraManager::Instance();
    engine::Camera* uiCamera = cameras ? cameras->UICamera() : nullptr;
    engine::Camera* storeCamera = cameras ? cameras->CurrentMainCamera() : nullptr;
    if (uiCamera != nullptr && storeCamera != nullptr) {
        engine::Vector3 screenPoint = uiCamera->WorldToScreenPoint(worldPoint);
        UIManager* registry = UIManager::Instance();
        if (registry != nullptr && registry->Canvas() != nullptr)
            screenPoint.z += registry->Canvas()->planeDistance();
        worldPoint = storeCamera->ScreenToWorldPoint(screenPoint);
    } else if (storeCamera != nullptr) {
        const float depth = storeCamera->WorldToScreenPoint(shelf->transform()->position()).z;
        worldPoint = storeCamera->ScreenToWorldPoint(engine::Vector3(worldPoint.x, worldPoint.y, depth));
    }

    // Keep the spawned size: the canvas scale means nothing among the shelves.
    shoeObject->transform()->SetParent(shelf->transform(), false);
    // Set after the change of parent: SetParent with false keeps the local values, so a world
    // position set earlier would shift with the new parent.
    shoeObject->transform()->SetPosition(worldPoint);
    // Gives the model and its children the shelf's layer, so cameras that select by layer treat it
    // as part of the store and no longer as interface.
    Kestrion::Utils::EngineUtils::SetLayerRecursively(shoeObject, shelf->gameObject()->layer());
    shelf->ToggleLockIcon(false);

    // The shoe is now a child of the shelf, so zero local rotation and position mean the shelf's
    // own orientation and origin. Both tweens last equally long, and only the move carries finish,
    // which therefore runs once.
    engine::DOLocalRotate(shoeObject->transform(), engine::Vector3{0, 0, 0}, Shoe_Move_Time);
    engine::DOLocalMove(shoeObject->transform(), engine::Vector3{0, 0, 0}, Shoe_Move_Time)
        ->OnComplete(finish);
}

void ShoeProgressScreen::OnClickNextOrder() {
    // Both ways onward are switched off before the closing animation, so a second press cannot
    // start the sequence again.
    SetScaleNow(continueButton.Get(), 0.0f);
    if (RewardedVideoButton* speedUp = speedUpButton.Get()) speedUp->SetInteractivity(false);
    if (animator) {
        animator->SetBool(Bool_ShowShoe, false);
        animator->SetBool(Bool_IsOpen, false);
    }
    // Also stops a bar wait that is still pending, whose completion would grow the continue button
    // back during the close.
    StopScreenRoutines();
    stateRoutine = StartCoroutine(CR_WaitForState(State_Closing, [this] { CloseSelf(); }));
}

void ShoeProgressScreen::CloseSelf() {
    // The base close comes first, so the unlock flow starts with this screen already told to
    // close. Without a game manager the flow is skipped with a warning, and the thumbnail returns
    // either way.
    UIScreen::CloseSelf();
    if (Game::GameManager* game = Game::GameManager::Instance())
        game->ProgressUnlockFlow();
    else
        LogSkipped("GameManager.ProgressUnlockFlow");
    Pellora::PLCVCrosspromoManager::ShowThumbnail();
}

void ShoeProgressScreen::Exit() {
    UIScreen::Exit();
    // Restores the thumbnail also when the screen is left through Exit rather than CloseSelf.
    Pellora::PLCVCrosspromoManager::ShowThumbnail();
}

void ShoeProgressScreen::OnPressSpeedUp() {
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error(std::string(kOwner) + " :: no game manager to show the video");
        return;
    }
    // Both choices are withdrawn while the video is requested. The continue button's own tween is
    // killed first, so a grow still running does not work against the shrink.
    if (RewardedVideoButton* speedUp = speedUpButton.Get()) speedUp->SetInteractivity(false);
    if (engine::Transform* button = continueButton.Get()) {
        engine::DOTween::Kill(button);
        engine::DOScale(button, 0.0f, Scale_Speed);
    }
    // The result arrives through a callback, possibly after the screen is gone, so it goes through
    // a Ref that is tested before use.
    engine::Ref<ShoeProgressScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewardClaimed) {
            ShoeProgressScreen* screen = self.Get();
            if (screen == nullptr) return;
            // Without a reward the continue button grows back so the player can go on, while the
            // speed-up button stays disabled for this showing.
            if (!rewardClaimed) {
                if (engine::Transform* button = screen->continueButton.Get()) {
                    engine::DOTween::Kill(button);
                    engine::DOScale(button, 1.0f, Scale_Speed);
                }
                return;
            }
            // The manager handles the reward before OnProgressSpedUp is raised, so listeners run
            // after it. The event is raised even when there is no manager.
            if (Game::GameManager* manager = Game::GameManager::Instance())
                manager->OnWatchIncreaseProgressRV(screen->data.CurrentProgress);
            OnProgressSpedUp.Raise();
        },
        Ads::RewardedAdTrigger::ShoeUnlockProgress);
}

} // namespace Vantorra::UI
