#pragma once
// The daily gift calendar of the store's pop-up chain: one cell per scheduled day (past days ticked
// with what was claimed, today's gift highlighted, later days tinted), a pulsing claim button that
// grants today's gift for a rewarded video, and a "no thanks" button grown in after a delay. An
// accessory or brush gift continues the chain; a shoe gift starts its VIP level instead.

#include "ui/DailyGiftScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Sprite;
} // namespace engine

namespace Vantorra::Data {
class DailyGiftLibraryData;
class VIPLevelData;
} // namespace Vantorra::Data

namespace Vantorra::Game {
class AccessoryData;
class GameManager;
}

namespace Vantorra::UI {

class DailyGiftGridItem;

class DailyGiftScreen : public Kestrion::UI::UIScreen<DailyGiftScreenData> {
public:
    using OnGiftClaimedDelegate = engine::Event<const std::string&>;

    /// Seconds before the "no thanks" button grows in.
    static constexpr float No_Thanks_Wait_Time = 2.0f;
    /// Seconds the "no thanks" button takes to grow in.
    static constexpr float Button_Grow_Time = 0.25f;
    /// The claim button pulses between scale 1 and this, one way per Claim_Scale_Speed seconds.
    static constexpr float Claim_Scale = 1.1f;
    static constexpr float Claim_Scale_Speed = 1.0f;

    /// Raised with the gift's id when today's gift is granted, before it is shown or played. The
    /// player state appends the id to its claimed-gift list, which moves the gift day on.
    static inline OnGiftClaimedDelegate OnGiftClaimed;

    // Set by the layout.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// One cell per calendar slot, in day order; cells beyond the schedule are hidden.
    std::vector<engine::Ref<DailyGiftGridItem>> dailyGiftItems;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> noThanksButton;

    using UIScreen::Load;
    /// Finds today's entry and fills the calendar; logs an error and stays closed when the schedule
    /// has no entry for today. An accessory the player already owns is swapped for another gift-only
    /// one; when none is left, the claim is not offered (only "no thanks").
    void Load(DailyGiftScreenData screenData, bool openOnTop) override;

    /// Claim button: asks for a rewarded video and, with the reward, grants today's gift.
    void OnPressClaim();
    /// "No thanks" button: closes and continues the chain; the gift day stays where it is.
    void OnPressNoThanks();
    /// Sets the canvas group interactable or not.
    void ToggleScreenInteractivity(bool isInteractive);

    /// Today's gift as resolved by the last Load (at most one is set).
    Game::AccessoryData* TodaysAccessory() const { return todaysAccessory; }
    Data::VIPLevelData* TodaysShoe() const { return todaysShoe; }
    /// False when the last Load found nothing the player could be given today.
    bool HasGiftToClaim() const { return todaysAccessory != nullptr || todaysShoe != nullptr; }

    /// The icon of calendar cell `index` for `entry` on `currentDay`: a past day shows what was
    /// claimed that day (`claimedIds[index]`, none when the list is shorter), today the gift being
    /// offered, a future day the scheduled gift. Null when nothing matches.
    std::shared_ptr<engine::Sprite> CellIcon(std::size_t index, const Data::DailyGiftLibraryData& entry,
                                             int currentDay, const std::vector<std::string>& claimedIds) const;

private:
    /// Locks the screen for a claim; the game manager that shows the video, or null (lock undone).
    Game::GameManager* BeginClaim();
    void ClaimAccessory();
    void ClaimShoe();
    void StopTweens();

    Game::AccessoryData* todaysAccessory = nullptr;
    Data::VIPLevelData* todaysShoe = nullptr;
    std::vector<std::string> unlockedIds;
    engine::RoutineHandle noThanksRoutine;
};

} // namespace Vantorra::UI
