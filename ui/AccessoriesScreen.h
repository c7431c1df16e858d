#pragma once
// The store's accessories collection: tabs of laces, shoe boxes and premium paints, one row per
// catalogue item (every non-placeholder item is owned), selection of the laces and box new designs
// use, and a button that grants free currency for a rewarded video.
//
// Rows come from the UI pool (GameConstants.uiPrefabPool) and are reused across tabs and openings;
// surplus rows go back to the pool. The free currency is paid exactly once per granted video: when
// the first coin reaches the balance, when the last coin is gone without arriving, or at once when
// the screen is closed (or no coin can fly) before that.

#include "ui/AccessoriesScreenData.h"

#include "game/state/CatalogueEnums.h"

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace Kestrion::UI {
class TallyParticleHelper;
}

namespace Vantorra::UI {

class AccessoriesTabController;
class AccessoryListItem;
class Header;
class ScrollToItem;

class AccessoriesScreen : public Kestrion::UI::UIScreen<AccessoriesScreenData> {
public:
    /// The list scrolls only with at least this many rows.
    int minItemsToScroll = 10;
    Data::AccessoryType defaultOpenTab = Data::AccessoryType::Laces;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ScrollRect> listScroll;
    /// Shown only while the list scrolls (scroll bar, fades).
    std::vector<engine::Ref<engine::GameObject>> scrollObjects;
    engine::Ref<engine::Button> freeCurrencyButton;
    engine::Ref<Header> header;
    engine::Ref<AccessoriesTabController> accessoriesTabController;
    engine::Ref<UI::ScrollToItem> scrollToItem;
    engine::Ref<engine::Text> cashCount;
    engine::Ref<Kestrion::UI::TallyParticleHelper> particleHelper;
    /// Prefab of a row (an AccessoryListItem on its root) and the row pitch in reference pixels.
    std::string rowPrefab;
    float rowHeight = 170.0f;

    /// Checks the references once; throws MissingReferenceError for the first one missing.
    void Init() override;
    using UIScreen::Load;
    void Load(AccessoriesScreenData screenData, bool openOnTop) override;

    /// From the tab items: shows `type`'s list (nothing when it is already shown).
    void SetTab(Data::AccessoryType type);
    /// From a row after a selection: every row is loaded again.
    void SelectItem();
    void ToggleScreenInteractivity(bool isInteractive);
    void LoadTabNotifications();
    void OnPressClaimFreeCurrency();
    void OnPressClose();

    void OnDisable() override;

    /// The rows of the open tab, in list order.
    const std::vector<engine::Ref<AccessoryListItem>>& Rows() const { return accessoryListItems; }
    std::optional<Data::AccessoryType> CurrentTab() const { return currentTabType; }
    /// True while a granted video's currency is waiting for its coins.
    bool HasPendingFreeCurrency() const { return pendingFreeCurrency.has_value(); }

private:
    void LoadAllItems(const Game::AccessoryData* focus);
    void LoadAccessoryItem(AccessoryListItem* row, const Game::AccessoryData* accessory, const Game::AccessoryData* focus);
    void ToggleScrollable(bool scrollable);
    void RefreshAllShownItem();
    void OnFreeCurrencyVideo(bool rewarded);
    void PayFreeCurrency();
    engine::Routine CR_WaitAndScroll(const Game::AccessoryData* item);
    engine::Routine CR_AttractCoins();
    std::string UIPool() const;

    std::vector<const Game::AccessoryData*> currentAccessoriesData;
    std::vector<engine::Ref<AccessoryListItem>> accessoryListItems;
    std::optional<Data::AccessoryType> currentTabType;
    std::vector<std::string> unlockedAccessoryIds;
    bool isDebugView = false;
    std::optional<float> pendingFreeCurrency;
};

} // namespace Vantorra::UI
