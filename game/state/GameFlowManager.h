#pragma once
// The store's pop-up chain. On every store entry the game manager hands it the progress just gained;
// it works out which pop-ups are due (offline earnings, daily gift, shoe progress or new shoe, VIP
// offer, rating step) and shows exactly one per ProgressUnlockFlow call. Each pop-up calls back
// through GameManager::ProgressUnlockFlow when it closes; one that leads into a level never does,
// which ends the chain until the next store entry rebuilds it.
//
// Main thread only; re-entered from screen callbacks.

#include "game/state/GameFlowManagerData.h"
#include "ui/ShoeProgressScreenData.h"
#include "ui/VIPLevelScreenData.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <optional>

namespace Vantorra::Data {
class DailyGiftLibraryData;
}

namespace Vantorra::Game {

class GameFlowManager : public engine::Behaviour {
public:
    /// The component that woke first and is still alive, or nullptr.
    static GameFlowManager* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    /// Each store entry and after a progress speed-up: rebuilds what is due (a VIP offer found
    /// earlier and not shown yet stays due), reloads the shelves and shows the first pop-up.
    void SetUnlockDataAndStartFlow(GameFlowManagerData data);
    /// The main menu's shoe-progress button: the progress pop-up becomes due even when nothing
    /// changed, a pending VIP offer is dropped, and the chain goes on.
    void ForceShowShoeProgress(GameFlowManagerData data);
    /// Shows the first pop-up that is due and clears its entry; only logs when nothing is due. A step
    /// whose screen is missing from this build is logged and passed over.
    void ProgressUnlockFlow();

    /// True once data was handed in the first time.
    bool IsDataSet() const { return isDataSet; }
    /// The last data handed in.
    const GameFlowManagerData& Data() const { return data; }
    /// What is due now (catalogue records are owned by their libraries).
    Data::DailyGiftLibraryData* DueDailyGift() const { return dailyGift; }
    const std::optional<UI::ShoeProgressScreenData>& DueShoeProgress() const { return shoeProgressScreenData; }
    const std::optional<UI::VIPLevelScreenData>& DueVIPOffer() const { return vipLevelScreenData; }
    bool ShowRatePopup() const { return showRatePopup; }

private:
    void GetShoeProgress();
    bool ShowOfflineReward();
    bool ShowDailyGift();
    bool ShowShoeProgress();
    bool OfferVIPLevel();
    void AskForRating();

    static inline engine::Ref<GameFlowManager> instance;

    GameFlowManagerData data;
    Data::DailyGiftLibraryData* dailyGift = nullptr;
    std::optional<UI::ShoeProgressScreenData> shoeProgressScreenData;
    std::optional<UI::VIPLevelScreenData> vipLevelScreenData;
    bool showRatePopup = false;
    bool isDataSet = false;
};

} // namespace Vantorra::Game
