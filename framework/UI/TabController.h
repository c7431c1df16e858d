#pragma once
// A strip of tabs: one is active; enabling the controller always selects `firstActiveTab`.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Image;
class Text;
} // namespace engine

class TabItem;

class TabController : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> activeTabBg;
    std::shared_ptr<engine::Sprite> inactiveTabBg;
    engine::Color activeTabTextColour{1, 1, 1, 1};
    engine::Color inactiveTabTextColour{1, 1, 1, 1};
    engine::Ref<TabItem> firstActiveTab;

    /// When false only a forced SetTab changes the tab.
    bool CanInteract = true;

    void Awake() override;
    void OnEnable() override;
    /// Styles every item (active or not) and tells `activeTab` it was selected; ignored while
    /// CanInteract is off unless `overrideSettings`.
    virtual void SetTab(TabItem* activeTab, bool overrideSettings);
    const std::vector<engine::Ref<TabItem>>& Items() const { return tabItems; }

protected:
    std::vector<engine::Ref<TabItem>> tabItems;
};

class TabItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> image;

    engine::Text* Label() const { return label.Get(); }
    engine::Image* Image() const { return image.Get(); }
    void SetController(TabController* controller) { tabController = controller; }
    TabController* Controller() const { return tabController.Get(); }
    /// A tap (not from the controller) asks the controller to select this tab.
    virtual void SetTab(bool fromController);
    /// Button hook for the tab's tap.
    void OnPressTab() { SetTab(false); }

protected:
    engine::Ref<TabController> tabController;
};
