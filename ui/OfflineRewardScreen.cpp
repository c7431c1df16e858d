/*
 * Pays the player's offline earnings through one of two buttons and then hands control on. Load
 * stores the amount, fills the labels and re-arms the buttons; a press leads to MultiplyReward,
 * after a rewarded video, or to GiveBaseReward, and both end in Pay. Pay credits and saves the
 * balance, runs the tally and starts the coroutine that closes the screen and calls
 * ProgressUnlockFlow. The hasPaid flag, cleared in Load, keeps one showing from paying twice.
 */
#include "ui/OfflineRewardScreen.h"

#include "framework/Save/SaveManager.h"

#include "framework/Tally/TallyCounter.h"
#include "framework/Utils/EngineUtils.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Vantorra::UI {

namespace {

Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

void SetScale(engine::Button* button, float scale) {
    if (button != nullptr) button->transform()->SetLocalScale({scale, scale, scale});
}

} // namespace

void OfflineRewardScreen::Load(OfflineRewardScreenData data, bool openOnTop) {
    // Copied first because data is moved into the base Load further down; the labels and Pay work
    // from this copy.
    screenData = data;
    // A reused screen would otherwise keep the flag of its last showing and refuse to pay.
    hasPaid = false;
    Game::UserData* user = Player();
    const float balance = user ? user->CurrentCurrency() : 0.0f;
    engine::Log::Info(engine::Format("OfflineRewardScreen :: Load(); Money = {0}", balance));

    if (Kestrion::UI::TallyCounter* tally = tallyCounter.Get()) {
        // The tally starts from the balance before the reward, and Pay adds the amount on top.
        // With a balance of 100 and a reward of 20 it goes from 100 to 120, or to 200 after the
        // video.
        tally->SetTally(balance);
        if (engine::Text* label = tally->TallyLabel()) label->SetText(engine::Format("${0:0.##}", balance));
    }
    if (engine::Text* text = rewardsText.Get()) text->SetText(engine::Format("+${0:0.##}", screenData.rewardAmt));
    // For a rewardAmt of 12.5 the rewards label reads +$12.5 and this one +$62.5.
    if (engine::Text* text = claimButtonAmount.Get())
        text->SetText(engine::Format("+${0:0.##}", MultipliedAmount(screenData.rewardAmt)));

    SetButtonsInteractable(true);
    ToggleScreenInteractivity(true);
    if (engine::Button* button = noThanksButton.Get()) {
        // A grow tween left from an earlier showing would fight the reset to zero scale.
        engine::DOTween::Kill(button->transform());
        SetScale(button, 0.0f);
    }

    UIScreen::Load(std::move(data), openOnTop);

    // A delay still pending from an earlier Load would grow the button too early in this showing.
    if (noThanksRoutine) StopCoroutine(noThanksRoutine);
    // The delayed action looks the button up through its own Ref when it runs, in case it was
    // destroyed meanwhile.
    engine::Ref<engine::Button> button = noThanksButton;
    noThanksRoutine = StartCoroutine(Kestrion::Utils::EngineUtils::CR_Delay(this, No_Thanks_Wait_Time, [button] {
        if (engine::Button* b = button.Get())
            engine::DOScale(b->transform(), 1.0f, Button_Grow_Time)->SetEase(engine::Ease::OutBack);
    }));
}

void OfflineRewardScreen::OnPressClaim() {
    // Locked before the video is requested, so a second press cannot ask for another one and "no
    // thanks" cannot pay while it plays.
    ToggleScreenInteractivity(false);
    SetButtonsInteractable(false);
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("OfflineRewardScreen :: no game manager to show the video");
        SetButtonsInteractable(true);
        ToggleScreenInteractivity(true);
        return;
    }
    engine::Ref<OfflineRewardScreen> self = this;
    game->ShowRewardedVideo(
        [self](bool rewardClaimed) {
            OfflineRewardScreen* screen = self.Get();
            if (screen == nullptr) return;
            // After a payment the buttons stay off, although the canvas group is released below.
            // Without the reward they return, so the player can try again or take the base amount.
            if (rewardClaimed)
                screen->MultiplyReward();
            else
                screen->SetButtonsInteractable(true);
            screen->ToggleScreenInteractivity(true);
        },
        Ads::RewardedAdTrigger::OfflineRewards);
}

void OfflineRewardScreen::OnPressNoThanks() {
    SetButtonsInteractable(false);
    GiveBaseReward();
}

void OfflineRewardScreen::ToggleScreenInteractivity(bool isInteractive) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(isInteractive);
}

void OfflineRewardScreen::MultiplyReward() {
    Pay(MultipliedAmount(screenData.rewardAmt), "MultiplyReward(): increment = ${0}");
}

void OfflineRewardScreen::GiveBaseReward() {
    Pay(screenData.rewardAmt, "GiveBaseReward(): increment = ${0}");
}

// The buttons promise an amount computed when the screen opened; recomputing the sales at claim time
// (prices, bonus and shelves may have changed since) would pay something else than was shown.
void OfflineRewardScreen::Pay(float amount, const char* logFormat) {
    if (hasPaid) return; // one payment per showing, whichever button got there first
    // Set before the payment, so a second caller returns above and does not start a second close
    // routine either.
    hasPaid = true;
    if (Game::UserData* user = Player()) {
        user->AddCurrency(amount);
        // A claim is saved at once: a crash before the next save must not take the reward back.
        if (SaveManager* save = SaveManager::Instance()) save->Save();
    } else {
        engine::Log::Error("OfflineRewardScreen :: no player state; the reward is not paid");
    }
    engine::Log::Info(engine::Format(logFormat, amount));
    if (Kestrion::UI::TallyCounter* tally = tallyCounter.Get()) tally->AddAmountToTally(amount);
    StartCoroutine(CR_WaitForClose());
}

void OfflineRewardScreen::SetButtonsInteractable(bool isInteractive) {
    if (engine::Button* button = claimButton.Get()) button->SetInteractable(isInteractive);
    if (engine::Button* button = noThanksButton.Get()) button->SetInteractable(isInteractive);
}

engine::Routine OfflineRewardScreen::CR_WaitForClose() {
    // The credit was already handled in Pay; this wait just gives the tally time to count up.
    co_yield engine::Wait::Seconds(closeDelay);
    if (Game::UserData* user = Player()) user->SetLastActivity(engine::Clock::Now());
    CloseSelf();
    if (Game::GameManager* game = Game::GameManager::Instance()) game->ProgressUnlockFlow();
}

} // namespace Vantorra::UI
