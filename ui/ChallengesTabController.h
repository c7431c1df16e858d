#pragma once
// The daily / weekly tab strip of the challenges screen: the active tab's panel is shown, the others
// hidden, and a tab change has the challenge manager refresh both panels.

#include "game/state/CatalogueEnums.h"

#include "framework/UI/TabController.h"

namespace Vantorra::UI {

class ChallengesTabItem;

class ChallengesTabController : public TabController {
public:
    /// Base selection, then every tab's content shows exactly when it is the active tab, then the
    /// challenge manager (when there is one) reloads the challenges and opens the challenges screen.
    void SetTab(TabItem* activeTab, bool overrideSettings) override;
    /// Shows or hides the notification mark of the tab of `challengeType`.
    void SetTabNotification(Data::ChallengeInterval challengeType, bool notifEnabled);
    /// Selects the first tab of that interval.
    void ForceSetTab(Data::ChallengeInterval challengeType);
    /// The tab currently shown, or nullptr.
    ChallengesTabItem* ActiveTab() const;

private:
    ChallengesTabItem* FirstOfType(Data::ChallengeInterval challengeType) const;
    engine::Ref<TabItem> activeTab;
};

} // namespace Vantorra::UI
