#pragma once
// The store: fills the shelves from the level library and the player's completed levels, pans the
// store camera with the finger (with inertia after the finger lifts) and opens a level when its shelf
// is tapped. Lives on the store's root object, which the game manager turns on in the store and off
// in a level.
//
// Main thread only.

#include "framework/Utils/MonoSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class PanGestureRecognizer;
}

namespace Vantorra::Game {

class ShoeShelf;
struct UserLevelSaveData;

class StoreManager : public Kestrion::Utils::MonoSingleton<StoreManager> {
public:
    /// Pan distance (world units) per centimetre of finger movement and second.
    float panSpeed = 3.0f;
    /// Share of the inertia kept from one frame to the next (the decay is per frame).
    float panFalloff = 0.95f;
    /// The special shelves, in the order special levels take them.
    std::vector<engine::Ref<ShoeShelf>> specialShelves;

    /// Listens to the gesture hub's pan events.
    void OnEnable() override;
    void OnDisable() override;
    /// Applies and decays the inertia while no pan is under way.
    void Update() override;

    /// Rebuilds every shelf: called on each store entry and by the screens that change designs.
    /// Completed shelves reload their design only on the run's first build, after an edit of their
    /// level, or while the first-designs pulse hint applies; otherwise their pips and lock are
    /// refreshed and the design already shown stays.
    void Load(const std::vector<UserLevelSaveData>& completedLevels);
    /// Remembers (once) a level whose shelf must show a new design at the next Load.
    void AddToEditedLevels(const std::string& levelId);
    /// The shelf at 1-based `position` among the store's shelves; nullptr outside 1..count.
    ShoeShelf* FindShelf(int position);
    /// A shelf tap: a level without a completed design starts its first guided design; any other
    /// level opens the level-details screen.
    void SelectLevel(const std::string& levelId);

    /// One pan report: `deltaCentimetres` of horizontal finger movement over `deltaTime` seconds.
    /// Moves the store camera by -(delta x panSpeed x deltaTime) and keeps that as the inertia.
    void Pan(float deltaCentimetres, float deltaTime);
    /// The finger lifted: the inertia takes over from the next frame.
    void EndPan();

    /// Camera movement applied on the next frame without a pan (world units).
    float PanInertia() const { return panInertia; }
    bool IsPanning() const { return isPanning; }
    /// Every active shelf under the store, in hierarchy order (collected by the first Load).
    const std::vector<engine::Ref<ShoeShelf>>& Shelves() const { return shelves; }
    /// Levels whose shelf reloads its design at the next Load.
    const std::vector<std::string>& EditedLevelIds() const { return editedLevelIds; }

    /// The inertia after one frame of decay: `value` x `falloff`, snapped to exactly 0 once it is
    /// indistinguishable from zero.
    static float DecayInertia(float value, float falloff);

private:
    void OnPan(engine::PanGestureRecognizer& gesture);
    void OnPanComplete(engine::PanGestureRecognizer& gesture);
    void CollectShelves();

    std::vector<engine::Ref<ShoeShelf>> shelves;
    float panInertia = 0.0f;
    bool isPanning = false;
    bool isFirstLoad = true;
    bool shelvesCollected = false;
    std::vector<std::string> editedLevelIds;
    engine::Subscription panSubscription;
    engine::Subscription panCompleteSubscription;
};

} // namespace Vantorra::Game
