#pragma once
// The tool tabs of the in-game screen: which tabs are open to the player in each stage, and which tab
// is active. The tabs' trays are handed over by the screen's Load; until then no tab is opened.

#include "ui/InGameTabItem.h"

#include "framework/UI/TabController.h"

#include "engine/core/Event.h"

#include <vector>

namespace Vantorra::Data {
class DesignData;
class LevelData;
} // namespace Vantorra::Data

namespace Vantorra::UI {

class BoxTray;
class ColorTray;
class LacesTray;
class PremiumPaintTray;

class InGameTabController : public TabController {
public:
    /// The base tab list seen as in-game tabs, built on the first Load.
    const std::vector<engine::Ref<InGameTabItem>>& InGameTabItems() const { return inGameTabItems; }
    /// The tab last made active; nullptr after the controller is disabled.
    TabItem* CurrentTab() const { return currentTab.Get(); }
    /// True once Load has handed the trays to the tabs.
    bool IsLoaded() const { return isLoaded; }

    /// Registers with the tabs and listens to the level's stages; opens `firstActiveTab` only once
    /// the trays are wired.
    void OnEnable() override;
    void OnDisable() override;

    /// Called by the in-game screen's Load: each tray goes to the first tab of its type.
    void Load(ColorTray* colorTray, PremiumPaintTray* premiumPaintTray, BoxTray* boxTray, LacesTray* lacesTray);
    /// Activates the first tab of that type (nothing when it is locked or there is none).
    void ForceSetTab(InGameTabType tabType);
    /// A locked tab or the current one changes nothing; otherwise the tab becomes current (sound and
    /// heavy haptic), every tab is restyled and the trays follow. The base CanInteract is not consulted.
    void SetTab(TabItem* activeTab, bool overrideSettings) override;

    void OnStartPainting();
    void OnStartLacing(Data::LevelData* levelData, Data::DesignData* designData);
    void OnStartBoxing();

private:
    InGameTabItem* FirstOfType(InGameTabType type) const;
    /// Locks every tab but those of the given types.
    void UnlockOnly(std::initializer_list<InGameTabType> types);

    std::vector<engine::Ref<InGameTabItem>> inGameTabItems;
    engine::Ref<TabItem> currentTab;
    bool isLoaded = false;
    std::vector<engine::Subscription> stageEvents;
};

} // namespace Vantorra::UI
