/*
 * Collects the tab items among its children and restyles them whenever one is selected. A tap runs
 * from TabItem to the controller's SetTab, which calls back into the chosen item. Awake has to
 * fill the list before OnEnable gives each item its controller.
 */
#include "framework/UI/TabController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TabController::Awake() {
    tabItems.clear();
    for (TabItem* item : gameObject()->GetComponentsInChildren<TabItem>(false)) tabItems.emplace_back(item);
}

void TabController::OnEnable() {
    for (auto& item : tabItems)
        if (item) item->SetController(this);
    // Forced, so the initial selection works even while CanInteract is off.
    SetTab(firstActiveTab.Get(), true);
}

void TabController::SetTab(TabItem* activeTab, bool overrideSettings) {
    if (!CanInteract && !overrideSettings) return;
    for (auto& ref : tabItems) {
        TabItem* item = ref.Get();
        if (item == nullptr) continue;
        const bool active = item == activeTab;
        if (engine::Image* img = item->Image()) img->SetSprite(active ? activeTabBg : inactiveTabBg);
        if (engine::Text* text = item->Label()) text->SetColor(active ? activeTabTextColour : inactiveTabTextColour);
    }
    // Passing true stops the item from asking the controller again, which would recurse without
    // end.
    if (activeTab != nullptr) activeTab->SetTab(true);
}

void TabItem::SetTab(bool fromController) {
    if (tabController && !fromController) tabController->SetTab(this, false);
}
