#pragma once
// The store pop-up that shows how far the player's designs have moved toward the next shoe model. The
// bar runs between the last unlocked shoe's threshold and the next one's. When a threshold was reached
// it names the new shoe and its claim button flies the silhouette onto the shoe's shelf; otherwise it
// offers "continue" and a speed-up that adds progress for a rewarded video. Every close continues the
// store's pop-up chain.

#include "ui/ShoeProgressScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {

class ProgressBarView;
class RewardedVideoButton;
class UIShoeSpawner;

class ShoeProgressScreen : public Kestrion::UI::UIScreen<ShoeProgressScreenData> {
public:
    /// Animator parameters and layer-0 states the screen's controller must provide.
    static constexpr const char* Bool_IsOpen = "IsOpen";
    static constexpr const char* Bool_ShowShoe = "Bool_ShoeClaim";
    static constexpr const char* Trig_ShoeMovement = "Trig_ShoeMovement";
    static constexpr const char* State_Closing = "Closing";
    static constexpr const char* State_ClosingShoeClaim = "ClosingShoeClaim";
    /// Seconds the continue button takes to shrink away or come back around a speed-up video.
    static constexpr float Scale_Speed = 0.25f;
    /// Seconds a new shoe's name waits before it replaces the title and the bar fills.
    static constexpr float New_Shoe_Delay = 0.75f;
    /// Seconds a button takes to grow in once the bar has stopped.
    static constexpr float Button_Grow_Time = 0.5f;
    /// Seconds between two light haptic ticks while the bar moves.
    static constexpr float Progress_Tick_Time = 0.15f;
    /// Seconds the claimed shoe takes to settle on its shelf.
    static constexpr float Shoe_Move_Time = 1.0f;

    using ProgressSpedUpDelegate = std::function<void()>;
    /// Raised after a rewarded speed-up was granted and the progress was added.
    static inline engine::Event<> OnProgressSpedUp;

    // Set by the layout.
    engine::Ref<engine::Text> unlockedItemName;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> unlockPFX;
    engine::Ref<UIShoeSpawner> shoePairSpawner;
    engine::Ref<engine::Transform> claimButton;
    engine::Ref<engine::Transform> continueButton;
    engine::Ref<RewardedVideoButton> speedUpButton;
    engine::Ref<ProgressBarView> progressBar;

    bool OpenOnTopDefault() const override { return true; }
    /// Throws MissingReferenceError for the first layout reference that is unset.
    void Init() override;
    using UIScreen::Load;
    /// Sets the bar at the previous progress, hides the buttons and effects, shows the silhouette of
    /// the next shoe and opens the screen; the bar animates once the screen has opened. Called again
    /// while open (after a speed-up) it starts over from the new data in place.
    void Load(ShoeProgressScreenData screenData, bool openOnTop) override;
    /// Leaves the stack; the cross-promotion thumbnail, hidden while this screen is loaded, comes back.
    void Exit() override;
    /// Pops the screen, then shows the next pop-up of the chain.
    void CloseSelf() override;

    /// Claim button of a new shoe: unlocks it, plays the claim close and flies the shoe to its shelf.
    void OnClickClaim();
    /// Continue button: plays the close and continues the chain.
    void OnClickNextOrder();
    /// Speed-up button: asks for a rewarded video; with the reward the progress grows and the screen
    /// reloads in place, without it only the continue button comes back.
    void OnPressSpeedUp();

    /// The data of the current showing.
    const ShoeProgressScreenData& ScreenData() const { return data; }
    /// The progress this showing animates to.
    float TargetProgress() const { return progress; }
    /// The silhouette shown (nullptr before a Load or once it has been flown to its shelf).
    engine::GameObject* Shoe() const { return shoe.Get(); }
    /// True while the bar is still easing toward its value.
    bool IsBarAnimating() const;

private:
    void LoadProgressElements(const ShoeProgressScreenData& screenData);
    void UpdateProgressBar();
    void SetBarTo(float amount);
    void MoveShoeToPosition();
    void StopScreenRoutines();
    engine::Routine CR_WaitTillOpen();
    engine::Routine CR_NewShoeReveal();
    engine::Routine CR_WaitForProgress(std::function<void()> onComplete);
    engine::Routine CR_WaitForState(std::string stateName, std::function<void()> onComplete);

    ShoeProgressScreenData data;
    float progress = 0.0f;
    engine::Ref<engine::GameObject> shoe;
    engine::RoutineHandle openRoutine;
    engine::RoutineHandle barRoutine;
    engine::RoutineHandle stateRoutine;
};

} // namespace Vantorra::UI
