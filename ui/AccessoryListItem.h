#pragma once
// One row of the accessories list: icon, name, and either the owned mark or how the item would be
// unlocked (video or price). Tapping an owned row selects it for new designs.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Vantorra::Game {
class AccessoryData;
}
namespace Vantorra::Data {
class NormalLevelData;
}

namespace Vantorra::UI {

class RewardedVideoButton;

class AccessoryListItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lockedContainer;
    engine::Ref<engine::GameObject> unlockedContainer;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameLabel;
    /// Shown on the row of the selected laces or shoe box.
    engine::Ref<engine::GameObject> selectedIcon;
    engine::Ref<engine::GameObject> ownedObject;
    engine::Ref<engine::GameObject> unlockTypeObject;
    engine::Ref<engine::GameObject> rvIcon;
    engine::Ref<engine::GameObject> priceObject;
    engine::Ref<engine::Text> costLabel;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<RewardedVideoButton> rvButton;

    /// Throws MissingReferenceError for the first reference the builder left unset.
    void Awake() override;

    /// Fills the row; `levelData` is unused by the list (kept for the tray's signature).
    virtual void Load(const Game::AccessoryData* accessoryData, const Data::NormalLevelData* levelData, bool isUnlocked,
                      bool isSelected, bool isNewUnlock);
    /// Shows the selected mark; with `shouldRefreshData` an owned (or viewable) row becomes the
    /// player's laces or shoe box and the whole list reloads.
    virtual void SetSelected(bool isSelected, bool shouldRefreshData);
    /// Row button: selects an owned row.
    void OnPressSetSelected();

    const Game::AccessoryData* AccessoryData() const { return accessoryData; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsUnlockable() const { return isUnlockable; }
    bool IsSelected() const { return isSelected; }

private:
    void RefreshName();

    const Game::AccessoryData* accessoryData = nullptr;
    bool isUnlocked = false;
    bool isUnlockable = false;
    bool isUnlockedViaRV = false;
    bool isSelected = false;
};

} // namespace Vantorra::UI
