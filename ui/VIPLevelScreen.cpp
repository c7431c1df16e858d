/*
 * Runs the VIP shoe offer from opening to accept or refusal. Load stores the level, shrinks both
 * buttons to zero and starts a coroutine that grows them back one after the other once the screen
 * is open. Accepting goes through a rewarded video whose callback starts the level or re-enables
 * the button, while refusing goes through CloseSelf, which advances the unlock flow.
 */
#include "ui/VIPLevelScreen.h"

#include "game/state/GameManager.h"
#include "game/state/VIPLevelData.h"
#include "ui/UIShoeSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

namespace {

void SetScale(engine::Button* button, float scale) {
    if (button == nullptr) return;
    // A grow tween still running from an earlier Load would keep writing the scale and undo the
    // value set here.
    engine::DOTween::Kill(button->transform());
    button->transform()->SetLocalScale({scale, scale, scale});
}

void GrowIn(engine::Button* button) {
    // OutBack overshoots full size briefly before settling at 1.
    if (button != nullptr) engine::DOScale(button->transform(), 1.0f, VIPLevelScreen::Button_Scale_Time)->SetEase(engine::Ease::OutBack);
}

} // namespace

void VIPLevelScreen::Load(VIPLevelScreenData screenData, bool openOnTop) {
    // Read the level before screenData is moved into the base Load below.
    levelData = screenData.LevelData;
    SetScale(acceptButton.Get(), 0.0f);
    SetScale(noThanksButton.Get(), 0.0f);
    if (levelData != nullptr) {
        if (UIShoeSpawner* spawner = shoeSpawner.Get(); spawner != nullptr && !levelData->ShopPrefab().empty()) {
            spawner->DespawnAllShoes();
            spawner->SpawnShoeAsSilhouette(levelData->ShopPrefab());
        }
        if (engine::Text* label = shoeNameLabel.Get()) label->SetText(levelData->name);
    }
    // Undoes the disabling that OnPressAccept may have left from an earlier offer.
    if (engine::Button* button = acceptButton.Get()) button->SetInteractable(true);
    if (engine::Button* button = noThanksButton.Get()) button->SetInteractable(true);
    UIScreen::Load(std::move(screenData), openOnTop);
    // A wait left from an earlier Load would otherwise grow the buttons on its own schedule.
    if (openRoutine) StopCoroutine(openRoutine);
    openRoutine = StartCoroutine(CR_WaitForOpen());
}

engine::Routine VIPLevelScreen::CR_WaitForOpen() {
    co_yield engine::Wait::Until([this] { return HasFinishedOpening(); });
    GrowIn(acceptButton.Get());
    // Counted from the start of the accept button's growth: that ends at 0.25 s, and this button
    // grows from about 3.0 to 3.25 s.
    co_yield engine::Wait::Seconds(NoThanks_Wait_Time);
    GrowIn(noThanksButton.Get());
}

void VIPLevelScreen::CloseSelf() {
    if (Game::GameManager* game = Game::GameManager::Instance()) game->ProgressUnlockFlow();
    UIScreen::CloseSelf();
}

void VIPLevelScreen::OnPressAccept() {
    // Blocks a second press while the video request is pending.
    if (engine::Button* button = acceptButton.Get()) button->SetInteractable(false);
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr || levelData == nullptr) {
        engine::Log::Error("VIPLevelScreen :: no game manager or no level to start");
        if (engine::Button* button = acceptButton.Get()) button->SetInteractable(true);
        return;
    }
    // The callback may run after the screen is gone, so it holds a Ref it can test for null
    // instead of a raw this.
    engine::Ref<VIPLevelScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewardClaimed) {
            VIPLevelScreen* screen = self.Get();
            if (screen == nullptr) return;
            if (rewardClaimed && screen->levelData != nullptr) {
                if (Game::GameManager* manager = Game::GameManager::Instance())
                    manager->LoadLevel(screen->levelData, screen->levelData->VIPDesignData());
            } else if (engine::Button* button = screen->acceptButton.Get()) {
                // Without a reward the offer stays open and can be accepted again.
                button->SetInteractable(true);
            }
        },
        Ads::RewardedAdTrigger::VIPShoe);
}

void VIPLevelScreen::OnPressNoThanks() {
    CloseSelf();
}

} // namespace Vantorra::UI
