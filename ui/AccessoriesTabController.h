#pragma once
// The tab strip of the accessories screen (laces, shoe boxes, premium paints): a tab tells the
// screen which list to show.

#include "game/state/CatalogueEnums.h"

#include "framework/UI/TabController.h"

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Vantorra::UI {

class AccessoriesTabItem : public TabItem {
public:
    Data::AccessoryType accessoryType = Data::AccessoryType::Laces;
    /// The tab's attention mark (spelled as the scene names it).
    engine::Ref<engine::GameObject> exclaimationObject;

    /// Base selection, then the accessories screen shows this tab's list.
    void SetTab(bool fromController) override;
};

class AccessoriesTabController : public TabController {
public:
    /// Selects the first tab of `type` (through the tab, as a tap would).
    void ForceSetTab(Data::AccessoryType type);
    /// Hides every tab's mark: each would name an unowned currency item the balance covers, and with
    /// every accessory owned there is none.
    void SetTabNotifications();
    /// The tab of `type`, or nullptr.
    AccessoriesTabItem* TabOfType(Data::AccessoryType type) const;
};

} // namespace Vantorra::UI
