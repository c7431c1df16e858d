#pragma once
// The offline earnings pop-up of the store's pop-up chain: what the shelves earned while the game was
// closed, a rewarded video that pays it five times over, and a "no thanks" button (grown in after a
// delay) that pays it once. Either way the balance counts up and the chain continues shortly after.

#include "ui/OfflineRewardScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace Kestrion::UI {
class TallyCounter;
}

namespace Vantorra::UI {

class OfflineRewardScreen : public Kestrion::UI::UIScreen<OfflineRewardScreenData> {
public:
    /// The video reward pays the offline amount this many times.
    static constexpr float MULTIPLIER = 5.0f;
    /// Seconds before the "no thanks" button grows in.
    static constexpr float No_Thanks_Wait_Time = 2.0f;
    /// Seconds the "no thanks" button takes to grow in.
    static constexpr float Button_Grow_Time = 0.25f;

    // Set by the layout.
    /// Seconds between the start of the tally and the close.
    float closeDelay = 0.75f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> claimButtonTitle;
    engine::Ref<engine::Text> claimButtonAmount;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<Kestrion::UI::TallyCounter> tallyCounter;
    engine::Ref<engine::Text> rewardsText;
    engine::Ref<engine::Text> noThanksText;

    using UIScreen::Load;
    /// Shows the balance and both amounts, re-arms the buttons, opens the screen and grows the
    /// "no thanks" button in after No_Thanks_Wait_Time.
    void Load(OfflineRewardScreenData screenData, bool openOnTop) override;

    /// Claim button: asks for a rewarded video; with the reward the multiplied amount is paid, without
    /// it both buttons come back.
    void OnPressClaim();
    /// "No thanks" button: pays the offline amount once.
    void OnPressNoThanks();
    /// Sets the canvas group interactable or not.
    void ToggleScreenInteractivity(bool isInteractive);

    /// Pays exactly what the claim button shows (amount x MULTIPLIER), counts it up and closes.
    void MultiplyReward();
    /// Pays exactly the offline amount shown, counts it up and closes.
    void GiveBaseReward();

    const OfflineRewardScreenData& ScreenData() const { return screenData; }
    /// What each button pays for `rewardAmt`.
    static float MultipliedAmount(float rewardAmt) { return rewardAmt * MULTIPLIER; }

private:
    void Pay(float amount, const char* logFormat);
    void SetButtonsInteractable(bool isInteractive);
    engine::Routine CR_WaitForClose();

    OfflineRewardScreenData screenData;
    engine::RoutineHandle noThanksRoutine;
    bool hasPaid = false;
};

} // namespace Vantorra::UI
