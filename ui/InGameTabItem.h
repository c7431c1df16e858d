#pragma once
// One tool tab of the in-game screen. It opens its tray while active; a locked tab is tinted, cannot
// be pressed and cannot be activated.

#include "ui/ITabItem.h"
#include "ui/InGameTabType.h"

#include "framework/UI/TabController.h"

#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace Vantorra::UI {

class InGameTabItem : public TabItem {
public:
    InGameTabType tabType = InGameTabType::Colours;
    engine::Color lockedColour{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<engine::Image> tabIcon;
    /// Shown only while the tab is neither active nor locked.
    std::vector<engine::Ref<engine::GameObject>> inactiveTabObjects;

    InGameTabType TabType() const { return tabType; }
    bool IsLocked() const { return isLocked; }
    /// The button on the tab's own object (looked up on first use), or nullptr.
    engine::Button* button();
    /// The tray this tab opens, or nullptr before the controller's Load (or once it is destroyed).
    ITabItem* RelatedContent() const;

    /// Sets the content from a tray component (which must implement ITabItem; others are refused).
    void LoadInterface(engine::Component* content);
    /// Locking tints the background and icon, turns the button off and hides the inactive-tab objects.
    void SetLocked(bool locked);
    /// The inactive-tab objects follow, then the tray opens (active) or closes (not active).
    void ToggleRelatedContent(bool isActive);

private:
    engine::Ref<engine::Button> buttonRef;
    engine::Ref<engine::Component> relatedContent;
    bool isLocked = false;
};

} // namespace Vantorra::UI
