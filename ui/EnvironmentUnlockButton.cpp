/*
 * Offers the player one store decoration at a time and carries out its unlock. Load picks the
 * offer into environmentData and sets up the price or ad look; UpdateButton, the balance handler
 * and the press handler all work from that pointer and do nothing while it is null. A press either
 * pays at once or goes through a rewarded video, whose callback finishes the job later. Both
 * routes meet in Unlock and then call Load again, which moves on to the next offer or hides the
 * button.
 */
#include "ui/EnvironmentUnlockButton.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/Generated/SoundClipNames.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "game/state/EnvironmentData.h"
#include "game/state/EnvironmentManager.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "ui/MissingReferenceError.h"
#include "ui/RewardedVideoButton.h"

#include <algorithm>

namespace Vantorra::UI {

namespace {

constexpr const char* kClass = "EnvironmentUnlockButton";

// Null when either the game manager or its user data is absent, so callers need just one check.
Game::UserData* PlayerState() {
    Game::GameManager* gameManager = Game::GameManager::Instance();
    return gameManager != nullptr ? gameManager->UserData() : nullptr;
}

void Show(engine::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

} // namespace

const std::vector<std::string>& EnvironmentUnlockButton::UnlockedEnvironmentIds() const {
    // The method returns a reference, so the empty fallback must outlive the call; a plain local
    // would leave it dangling.
    static const std::vector<std::string> none;
    Game::UserData* userData = PlayerState();
    return userData != nullptr ? userData->UnlockedEnvironmentIds() : none;
}

Data::EnvironmentLibrary* EnvironmentUnlockButton::EnvironmentLibrary() const {
    Data::ContentManager* content = Data::ContentManager::Instance();
    return content != nullptr ? content->EnvironmentLibrary() : nullptr;
}

void EnvironmentUnlockButton::Awake() {
    // The checks run in this order and the first failure throws, so one unset reference masks
    // those after it until it is set.
    MissingReferenceError::Require(static_cast<bool>(buttonCanvas), "buttonCanvas", kClass);
    MissingReferenceError::Require(static_cast<bool>(rvIcon), "rvIcon", kClass);
    MissingReferenceError::Require(static_cast<bool>(priceObject), "priceObject", kClass);
    MissingReferenceError::Require(static_cast<bool>(priceLabel), "priceLabel", kClass);
    MissingReferenceError::Require(static_cast<bool>(upIcon), "upIcon", kClass);
    MissingReferenceError::Require(static_cast<bool>(unlockButton), "unlockButton", kClass);
    MissingReferenceError::Require(static_cast<bool>(rvButton), "rvButton", kClass);
    MissingReferenceError::Require(enabledSprite != nullptr, "enabledSprite", kClass);
    MissingReferenceError::Require(disabledSprite != nullptr, "disabledSprite", kClass);
    MissingReferenceError::Require(static_cast<bool>(shineAnimator), "shineAnimator", kClass);
}

void EnvironmentUnlockButton::OnEnable() {
    // The flag keeps this to one registration per enable. The handler captures a bare this, so
    // OnDisable must remove it by its token before the object goes away.
    if (listening) return;
    currencyToken = Game::UserData::OnCurrencyChanged.Add(
        [this](float previous, float current) { OnCurrencyChanged(previous, current); });
    listening = true;
}

void EnvironmentUnlockButton::OnDisable() {
    if (!listening) return;
    Game::UserData::OnCurrencyChanged.Remove(currencyToken);
    listening = false;
}

void EnvironmentUnlockButton::Load() {
    Game::UserData* userData = PlayerState();
    Data::EnvironmentLibrary* library = EnvironmentLibrary();
    // Cleared before any early return, so a hidden button holds no old offer: a press or a balance
    // change then finds null and stops.
    environmentData = nullptr;
    if (userData == nullptr || library == nullptr) {
        engine::Log::Warning(
            "EnvironmentUnlockButton :: no player state or environment library; nothing is offered");
        Hide();
        return;
    }
    // The threshold itself is enough: with upgradesFirstLevel at 5, four completed designs hide
    // the button and five let it go on.
    if (userData->GetCompletedDesignCount() < library->GetConstants().upgradesFirstLevel) {
        Hide();
        return;
    }
    if (engine::CanvasGroup* canvas = buttonCanvas.Get()) {
        canvas->SetAlpha(1.0f);
        canvas->SetInteractable(true);
    }
    if (engine::Button* button = unlockButton.Get()) button->SetInteractable(true);

    const std::vector<std::string>& unlocked = userData->UnlockedEnvironmentIds();
    const int unlockedCount = static_cast<int>(unlocked.size());
    for (const auto& candidate : library->Content()) {
        // With two decorations unlocked, unlock orders 1 and 2 are passed over and order 3 is the
        // first candidate. If its id is already in the unlocked list, the next line skips it and
        // the search goes on. Catalogue order decides among the rest, as the loop stops at the
        // first match.
        if (!candidate || candidate->unlockOrder <= unlockedCount) continue;
        if (std::find(unlocked.begin(), unlocked.end(), candidate->Id()) != unlocked.end()) continue;
        environmentData = candidate.get();
        break;
    }
    if (environmentData == nullptr) {
        Hide();
        return;
    }

    const bool watchAd = environmentData->unlockType == Data::EnvironmentUnlockType::WatchAd;
    // A balance equal to the cost is enough: 250 covers a cost of 250.
    canAffordUpgrade = userData->CurrentCurrency() >= static_cast<float>(environmentData->cost);
    Show(rvIcon.Get(), watchAd);
    if (engine::GameObject* price = priceObject.Get())
        price->SetActive(environmentData->unlockType == Data::EnvironmentUnlockType::CurrencyCost);
    if (engine::Text* label = priceLabel.Get()) label->SetText(engine::Format("${0}", environmentData->cost));
    if (RewardedVideoButton* rv = rvButton.Get()) {
        rv->SetEnabled(watchAd);
        rv->SetInteractivity(watchAd);
        // The video button lies over the unlock button; off a video offer it would take the press
        // that buys the decoration, so its own object goes away with it.
        if (rv->gameObject() != gameObject()) rv->gameObject()->SetActive(watchAd);
    }
    UpdateButton();
}

void EnvironmentUnlockButton::Hide() {
    // Only the canvas group changes. The object stays active, so the balance subscription is kept
    // and a later Load can show the button again.
    if (engine::CanvasGroup* canvas = buttonCanvas.Get()) {
        canvas->SetAlpha(0.0f);
        canvas->SetInteractable(false);
    }
}

void EnvironmentUnlockButton::UpdateButton() {
    if (environmentData == nullptr) return;
    engine::Button* button = unlockButton.Get();
    engine::Image* buttonImage = button != nullptr ? button->image() : nullptr;
    switch (environmentData->unlockType) {
    case Data::EnvironmentUnlockType::CurrencyCost:
        // Stays pressable even when the balance is too low, because that press is what raises
        // OnPurchaseFailed. Only the sprite, arrow and shine tell the two cases apart.
        if (button != nullptr) button->SetInteractable(true);
        Show(upIcon.Get(), canAffordUpgrade);
        if (buttonImage != nullptr) buttonImage->SetSprite(canAffordUpgrade ? enabledSprite : disabledSprite);
        if (engine::Animator* shine = shineAnimator.Get()) shine->SetBool(Shine_Bool, canAffordUpgrade);
        break;
    case Data::EnvironmentUnlockType::WatchAd: {
        const RewardedVideoButton* rv = rvButton.Get();
        // Readiness is read at the moment of this call, and a missing video button counts as not
        // ready.
        const bool adReady = rv != nullptr && rv->IsAdReady();
        if (buttonImage != nullptr) buttonImage->SetSprite(adReady ? enabledSprite : disabledSprite);
        Show(upIcon.Get(), adReady);
        break;
    }
    case Data::EnvironmentUnlockType::None:
        break;
    }
}

void EnvironmentUnlockButton::OnCurrencyChanged(float prevAmount, float currentAmount) {
    (void)prevAmount;
    if (environmentData == nullptr) return;
    // Uses the amount from the event, then redraws; the offer itself does not change here.
    canAffordUpgrade = currentAmount >= static_cast<float>(environmentData->cost);
    UpdateButton();
}

void EnvironmentUnlockButton::OnPressUnlockEnvironment() {
    // The offer is held in a local because environmentData can change before a video ends. The
    // callback gets this pointer, so the reward goes to the decoration that was pressed.
    const Data::EnvironmentData* offered = environmentData;
    if (offered == nullptr) return;
    switch (offered->unlockType) {
    case Data::EnvironmentUnlockType::CurrencyCost: {
        Game::UserData* userData = PlayerState();
        // The balance is read again here: the flag may predate a change heard while disabled.
        if (userData != nullptr)
            canAffordUpgrade = userData->CurrentCurrency() >= static_cast<float>(offered->cost);
        if (!canAffordUpgrade) {
            OnPurchaseFailed.Raise();
            return;
        }
        PlayUpgradeSound();
        Unlock(offered, true);
        Load();
        break;
    }
    case Data::EnvironmentUnlockType::WatchAd: {
        // Blocks further presses while the video runs; OnRewardedVideoFinished lifts the block.
        if (engine::CanvasGroup* canvas = buttonCanvas.Get()) canvas->SetInteractable(false);
        Game::GameManager* gameManager = Game::GameManager::Instance();
        if (gameManager == nullptr) {
            engine::Log::Warning(
                "EnvironmentUnlockButton :: no GameManager; GameManager.ShowRewardedVideo skipped");
            // Takes the same path as an unclaimed reward, so the block set above is lifted and the
            // offer is loaded again.
            OnRewardedVideoFinished(offered, false);
            return;
        }
        engine::Ref<EnvironmentUnlockButton> self = this;
        gameManager->ShowRewardedVideo(
            [self, offered](bool rewardClaimed) {
                if (EnvironmentUnlockButton* button = self.Get())
                    button->OnRewardedVideoFinished(offered, rewardClaimed);
            },
            Ads::RewardedAdTrigger::UpgradeEnvironment);
        break;
    }
    case Data::EnvironmentUnlockType::None:
        break;
    }
}

void EnvironmentUnlockButton::OnRewardedVideoFinished(const Data::EnvironmentData* offered,
                                                      bool rewardClaimed) {
    if (rewardClaimed) {
        PlayUpgradeSound();
        // The ad is the price: the decoration's currency cost is not charged on top of it.
        Unlock(offered, false);
    }
    // Must come before Load. Load may end in Hide, which turns interaction off, and the reverse
    // order would leave an invisible button taking presses.
    if (engine::CanvasGroup* canvas = buttonCanvas.Get()) canvas->SetInteractable(true);
    Load();
}

void EnvironmentUnlockButton::Unlock(const Data::EnvironmentData* offered, bool chargeCost) {
    Game::UserData* userData = PlayerState();
    if (userData == nullptr) {
        engine::Log::Warning("EnvironmentUnlockButton :: no player state; the unlock is skipped");
        return;
    }
    Game::EnvironmentManager* decorations = Game::EnvironmentManager::Instance();
    // A paid unlock goes through the decoration manager when there is one, and that call is the
    // whole job. An ad unlock, or a paid one without a manager, is recorded on the player state
    // below; its second argument is true for the ad case and false for the paid one.
    if (chargeCost && decorations != nullptr) {
        decorations->UnlockUpgrade(offered);
        return;
    }
    // Without charging, the player state's unlock records the id and spends nothing.
    userData->UnlockNewUpgrade(offered, !chargeCost);
    if (decorations != nullptr)
        decorations->LoadUpgrades(true);
    else
        engine::Log::Warning("EnvironmentUnlockButton :: no decoration manager; the decoration shows at the next level");
}

void EnvironmentUnlockButton::PlayUpgradeSound() {
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        sound->PlaySound(std::string(Kestrion::Generated::SoundClipNames::SFX::Upgrade_Store));
}

} // namespace Vantorra::UI
