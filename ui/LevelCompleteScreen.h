#pragma once
// Ends a boxed design: counts the design's price up on the shoe box's price tag, ticks the earned
// bonuses on the box's checklist while the bonus sum grows, then offers the bonus for a rewarded
// video and ends the level by continue (a normal shoe goes to its shelf at this price), sell (a VIP
// shoe is paid out at once), replay or share.
//
// Loading it replaces the whole screen stack. The tally starts when the level manager calls
// ShowPriceAndChecklist once this screen is the active view.

#include "ui/LevelCompleteScreenData.h"

#include "game/state/CatalogueEnums.h"

#include "framework/UI/UIView.h"
#include "engine/core/Event.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace Kestrion::UI {
class TallyParticleHelper;
}

namespace Vantorra::Data {
struct LevelConstants;
}

namespace Vantorra::UI {

class Header;
class RewardedVideoButton;

class LevelCompleteScreen : public Kestrion::UI::UIScreen<LevelCompleteScreenData> {
public:
    /// Seconds after the last bonus before the footer buttons grow in.
    static constexpr float Footer_Buttons_Show_Time = 2.25f;
    /// Seconds the footer buttons take to grow in.
    static constexpr float Scale_Speed = 0.3f;
    /// Seconds between two ticked bonuses.
    static constexpr float Checklist_Wait_Time = 0.25f;
    /// Seconds the price count-up takes.
    static constexpr float PriceTag_Count_Time = 0.5f;
    static inline const std::string Trig_ShowPrice = "Trig_ShowPrice";
    /// Animator state (layer 0) in which the price tag is shown.
    static inline const std::string Price_Showing_State = "PriceOpen";
    static constexpr int Perfect_Rating = 5;

    /// Index of the last completed level in its own list (normal or VIP), 0-based; -1 for a level in
    /// neither. Kept until the next level completes.
    static inline int levelOrder = 0;

    // Set by the layout.
    engine::Ref<engine::CanvasGroup> footerButtons;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> continueButton;
    /// Optional (a layout without VIP levels may leave it out).
    engine::Ref<engine::Button> sellToCustomerButton;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<Vantorra::UI::Header> header;
    engine::Ref<RewardedVideoButton> claimBonusButton;
    /// Optional: the coins of a VIP sale.
    engine::Ref<Kestrion::UI::TallyParticleHelper> particleHelper;
    /// Punch of the bonus text and, after a claimed bonus, of the price tag.
    engine::Vector3 bonusTextGrowSize{0.0f, 0.0f, 0.0f};

    bool OpenOnTopDefault() const override { return false; }
    /// Throws std::runtime_error "No <field> assigned to LevelCompleteScreen object." for the first
    /// missing reference (footerButtons, claimBonusButton, bonusText, replayButton, continueButton,
    /// shareButton, header).
    void Init() override;
    /// Stops listening for a running share.
    void OnDisable() override;

    using UIScreen::Load;
    /// Resets the tally, labels the checklist, records levelOrder, hides the footer buttons, shows
    /// continue (normal level) or sell (VIP level) and opens the view, replacing the stack.
    void Load(LevelCompleteScreenData screenData, bool openOnTop) override;

    /// Starts the price count-up and the bonus tally.
    void ShowPriceAndChecklist();

    // Footer buttons (bound by the layout).
    /// Normal shoe: the tallied price becomes the design's shelf price and the store returns.
    void OnPressContinue();
    /// VIP shoe: the tallied price is paid out as currency and the store returns.
    void OnPressSellToCustomer();
    /// The same level and design load again.
    void OnPressReplay();
    /// Watch a rewarded video to add the bonus sum to the price; once the tally has ended, once.
    void OnPressBonus();
    void OnPressShare();
    /// The share finished.
    void OnItemShared();
    /// Bound to the screen's closing: the boxed display pair leaves.
    void OnScreenClosed();

    // Run-time state.
    const LevelCompleteScreenData& ScreenData() const { return screenData; }
    float BonusCurrency() const { return bonusCurrency; }
    float PriceTagValue() const { return priceTagValue; }
    int CheckedItems() const { return checkedItems; }
    bool BonusCollected() const { return bonusCollected; }
    /// True once the count-up and every bonus have been shown (the ad bonus is offered from then on).
    bool TallyFinished() const { return tallyFinished; }
    /// True once continue, sell or replay acted since the last Load.
    bool IsEnding() const { return isEnding; }

    // The rules, shared with tests.
    /// "$1,234.50".
    static std::string FormatPrice(float value);
    /// One step of the count-up for a frame of `frameTime` seconds toward `price` dollars:
    /// max(frameTime / (PriceTag_Count_Time / price), 1), rounded half to even. 0 for a price <= 0.
    static float CountUpStep(float frameTime, float price);
    /// What the k-th awarded bonus adds: price x k / lineCount in single precision; 0 when the box
    /// has no checklist lines.
    static float BonusIncrement(float price, int awardedIndex, int lineCount);
    /// Everything the bonus rules look at.
    struct BonusInputs {
        Data::DesignType designType = Data::DesignType::Guided;
        int rating = 0;
        float percentagePainted = 0.0f;
        float freestyleWholeShoePercentage = 0.7f;
        bool usedPremiumPaint = false;
        std::string selectedShoeBoxId;
        std::string defaultShoeBoxId;
        bool boxedPerfectly = false;
    };
    /// The bonuses earned, in the order they are awarded (PerfectMatch, UsedPremiumPaint,
    /// UsedUnlockedShoeBox, PerfectBoxing); the lace bonuses are never earned.
    static std::vector<Data::RatingBonusType> EarnedBonuses(const BonusInputs& inputs);

private:
    /// Tells the store this level's shelf shows a changed design next time it loads.
    void MarkShelfEdited();
    /// The footer acts once: locks it and the bonus; false when an ending already began.
    bool BeginEnding();
    /// Runs `continuation` after the interstitial the game manager may show (at once without one).
    void AfterInterstitial(std::function<void()> continuation);
    engine::Routine CR_ShowPriceAndChecklist();
    engine::Routine CR_CountUpPrice();
    engine::Routine CR_AwardBonus(Data::RatingBonusType bonusType);
    engine::Routine CR_SellPayout(bool coinsFly);
    void SetCostLabel(float value);
    void HideFooterButtons();
    void ShowFooterButtons();
    void SetFooterInteractable(bool value);
    void SetBonusButtonInteractivity(bool value);
    void PaySale();
    BonusInputs CurrentBonusInputs() const;
    std::vector<engine::Button*> FooterButtonList() const;

    LevelCompleteScreenData screenData;
    float bonusCurrency = 0.0f;
    float priceTagValue = 0.0f;
    int checkedItems = 0;
    bool bonusCollected = false;
    bool tallyFinished = false;
    bool isEnding = false;
    bool saleSettled = false;
    bool isSharing = false;
    engine::RoutineHandle tallyRoutine;
    engine::Subscription shareWait;
};

} // namespace Vantorra::UI
