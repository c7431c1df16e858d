/*
 * Switches between challenge panels by activating the chosen tab's content and deactivating that
 * of the others. Tabs are found by interval through FirstOfType, so callers need no tab pointers.
 * The overrideSettings flag has two effects in SetTab: it passes the CanInteract gate, and it
 * keeps the manager from being called. The tab item's Awake is defined here too.
 */
#include "ui/ChallengesTabController.h"

#include "ui/ChallengesTabItem.h"

#include "game/state/ChallengeManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra::UI {

void ChallengesTabItem::Awake() {
    // The icon starts hidden, so a notification set before this Awake runs would be lost.
    if (engine::RectTransform* icon = notificationIcon.Get()) icon->gameObject()->SetActive(false);
}

void ChallengesTabController::SetTab(TabItem* tab, bool overrideSettings) {
    // A refused switch returns before the base class is called, so the active tab and the panels
    // stay as they were.
    if (!CanInteract && !overrideSettings) return;
    TabController::SetTab(tab, overrideSettings);
    activeTab = tab;
    for (const engine::Ref<TabItem>& item : tabItems) {
        auto* challengeTab = dynamic_cast<ChallengesTabItem*>(item.Get());
        // Destroyed tabs and tabs of other types both come out of the cast as null and are
        // skipped.
        if (challengeTab == nullptr) continue;
        if (engine::RectTransform* content = challengeTab->ContentHolder())
            content->gameObject()->SetActive(challengeTab == tab);
    }
    // Enabling the strip selects its first tab with overrideSettings; only a tab chosen afterwards
    // (a tap or ForceSetTab) reloads and opens the screen, so building or opening it never reopens it.
    if (overrideSettings) return;
    // This runs after the panels have been switched, so activeTab already names the new tab when
    // the manager is called.
    if (Game::ChallengeManager* manager = Game::ChallengeManager::Instance()) manager->OnChallengesScreenButtonPressed();
}

void ChallengesTabController::SetTabNotification(Data::ChallengeInterval challengeType, bool notifEnabled) {
    if (ChallengesTabItem* tab = FirstOfType(challengeType))
        if (engine::RectTransform* icon = tab->NotificationIcon()) icon->gameObject()->SetActive(notifEnabled);
}

void ChallengesTabController::ForceSetTab(Data::ChallengeInterval challengeType) {
    if (ChallengesTabItem* tab = FirstOfType(challengeType)) tab->SetTab(false);
}

ChallengesTabItem* ChallengesTabController::ActiveTab() const { return dynamic_cast<ChallengesTabItem*>(activeTab.Get()); }

// The first match in strip order wins if two tabs share an interval. With no match the result is
// null, and SetTabNotification and ForceSetTab then do nothing.
ChallengesTabItem* ChallengesTabController::FirstOfType(Data::ChallengeInterval challengeType) const {
    for (const engine::Ref<TabItem>& item : tabItems)
        if (auto* tab = dynamic_cast<ChallengesTabItem*>(item.Get()); tab != nullptr && tab->ChallengeType() == challengeType)
            return tab;
    return nullptr;
}

} // namespace Vantorra::UI
