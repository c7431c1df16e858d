#pragma once
// One shelf of the store: a shoe model shown locked, as a silhouette (open, no design yet) or with one
// of the player's finished designs, one pip per design slot, the unlock effect, and the sale
// animation whenever an idle-sales cycle sold a design of its level. A tap on its collider opens the
// level (or, locked, shows how many designs are still needed).
//
// Main thread only. Every reference is scene data set by the store builder; a missing optional one
// (animator, label, pips, effect container) makes the step that needs it do nothing.

#include "game/state/CatalogueEnums.h"
#include "game/state/SalesLedgerItem.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {
class ShoeShelfCompletedDesignElement;
}

namespace Vantorra::Game {

class DisplayShoe;
struct UserLevelSaveData;

class ShoeShelf : public engine::Behaviour {
public:
    /// Animator trigger of the sale animation.
    static inline const std::string TrigSale = "Trig_Sale";
    /// Sound of a tap on an open shelf.
    static inline const std::string TapSound = "Button_Shoe";

    /// Taps on it open the level; enabled once a design is shown.
    engine::Ref<engine::Collider> tapCollider;
    /// Normal shelves take the levels in order; Special ones take special levels under SubsRework.
    Data::DisplayType displayType = Data::DisplayType::Normal;
    /// Plays the sale animation ("Trig_Sale").
    engine::Ref<engine::Animator> shelfAnimator;
    /// Shows the last sale amount ("n2").
    engine::Ref<engine::Text> saleValue;
    /// Parent of the spawned unlock effect.
    engine::Ref<engine::Transform> unlockPfxContainer;
    /// Holds the design pips.
    engine::Ref<engine::GameObject> shoeElementsContainer;
    /// One pip per design slot, in slot order.
    std::vector<engine::Ref<UI::ShoeShelfCompletedDesignElement>> shoeElements;
    /// The lock icon.
    engine::Ref<engine::GameObject> lockedIcon;
    /// Prefab name of the unlock effect, spawned from the effects pool.
    std::string unlockPfx;

    /// Data::DisplayType of the shelf.
    Data::DisplayType DisplayType() const { return displayType; }
    /// The pool of the unlock effect: GameConstants.pfxPrefabPool ("PFX" without a catalogue).
    std::string PFXPrefabPool() const;

    /// Draws the sale delay, returns leftover unlock effects to their pool, listens to taps and sales.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

    /// A shelf without a design (or keeping the one it shows): lock icon, silhouette, pips, and the
    /// unlock effect with the pulse on a first run or right after this level unlocked.
    void Load(const std::string& levelId, const std::string& storePrefab, bool isUnlocked);
    /// A shelf with the record's display design. An out-of-range display index (either way) is
    /// logged and reset to 0 (in the player's own record too); a record with no design shows as the
    /// short Load does.
    void Load(const std::string& levelId, const std::string& storePrefab, const UserLevelSaveData& saveData,
              bool pulseShoe);
    /// Shows or hides the lock icon.
    void ToggleLockIcon(bool isEnabled);

    /// The gesture hub's collider tap; acts only on this shelf's collider while the store's menu
    /// accepts shelf taps.
    void OnColliderTapped(engine::Collider* collider);
    /// A tap the main menu let through: an open shelf opens its level (sound, haptic, and the level
    /// no longer counts as just unlocked); a locked one shows how many designs are still needed.
    void HandleTap();
    /// An idle-sales cycle: shows this level's total and plays the sale animation after the delay.
    void OnSalesUpdated(const std::vector<SalesLedgerItem>& ledger);

    /// The level shown, its template, whether it is open, the displayed shoe (or nullptr).
    const std::string& LevelId() const { return levelId; }
    const std::string& StorePrefab() const { return storePrefab; }
    bool IsUnlocked() const { return isUnlocked; }
    DisplayShoe* CurrentShoe() const { return currentShoe.Get(); }
    /// Seconds (0..1) between a sale and its animation, drawn each time the shelf is enabled.
    float SaleRandomDelay() const { return saleRandomDelay; }

private:
    void ShowPips();
    void SpawnUnlockPfx();
    void ReturnUnlockPfx();
    void DestroyCurrentShoe();
    engine::Routine CR_PlaySale(float delay);

    std::string storePrefab;
    engine::Ref<DisplayShoe> currentShoe;
    std::string levelId;
    bool isUnlocked = false;
    float saleRandomDelay = 0.0f;
    engine::Subscription tapSubscription;
    engine::Subscription salesSubscription;
};

} // namespace Vantorra::Game
