#pragma once
// The in-game offer of the next store decoration: bought with currency, or unlocked by watching a
// rewarded ad. Shown once the player has completed enough designs; the offer moves on after each
// unlock. A decoration unlocked through an ad is not charged its cost as well.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {
class EnvironmentData;
class EnvironmentLibrary;
} // namespace Vantorra::Data

namespace Vantorra::UI {

class RewardedVideoButton;

class EnvironmentUnlockButton : public engine::Behaviour {
public:
    /// Animator bool of the shine.
    static constexpr const char* Shine_Bool = "Shine";
    /// Handler shape of OnPurchaseFailed.
    using FailPurchaseDelegate = std::function<void()>;

    engine::Ref<engine::CanvasGroup> buttonCanvas;
    /// The ad icon of a WatchAd offer.
    engine::Ref<engine::Image> rvIcon;
    /// The price tag of a CurrencyCost offer.
    engine::Ref<engine::GameObject> priceObject;
    engine::Ref<engine::Text> priceLabel;
    /// The "can upgrade" arrow.
    engine::Ref<engine::Image> upIcon;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<Vantorra::UI::RewardedVideoButton> rvButton;
    engine::Ref<engine::Animator> shineAnimator;
    std::shared_ptr<engine::Sprite> enabledSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;

    /// Raised when the player presses a currency offer the balance does not cover.
    engine::Event<> OnPurchaseFailed;

    /// The decoration offered, or nullptr.
    const Data::EnvironmentData* EnvironmentData() const { return environmentData; }
    /// The balance covers the offer's cost.
    bool CanAffordUpgrade() const { return canAffordUpgrade; }
    /// The player's unlocked decorations (empty without a player state).
    const std::vector<std::string>& UnlockedEnvironmentIds() const;
    /// The catalogue's decorations, or nullptr.
    Data::EnvironmentLibrary* EnvironmentLibrary() const;

    /// Throws MissingReferenceError for the first unset reference.
    void Awake() override;
    /// Follows the balance while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Picks the offer (the first decoration in catalogue order past the unlocked count and not
    /// unlocked) and shows it, or hides when too few designs are completed or nothing is left.
    void Load();
    /// Transparent and ignoring touches.
    void Hide();
    /// Shows affordability (currency) or ad readiness (ad) on the button's sprite, arrow and shine.
    void UpdateButton();
    /// Click handler of unlockButton.
    void OnPressUnlockEnvironment();
    /// Handler of the player state's balance change.
    void OnCurrencyChanged(float prevAmount, float currentAmount);

private:
    void OnRewardedVideoFinished(const Data::EnvironmentData* offered, bool rewardClaimed);
    void Unlock(const Data::EnvironmentData* offered, bool chargeCost);
    static void PlayUpgradeSound();

    const Data::EnvironmentData* environmentData = nullptr;
    bool canAffordUpgrade = false;
    engine::EventToken currencyToken = 0;
    bool listening = false;
};

} // namespace Vantorra::UI
