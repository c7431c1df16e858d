#pragma once
// Boxing input: while its object is active it hears the gesture hub; a long press opens the shoe box
// or picks up a boxing shoe, a pan carries the picked shoe over the table (screen x drives world x,
// screen y drives world z, clamped to the boxing bounds) and the end of the press or pan drops it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Vantorra::Data {
struct LevelConstants;
}

namespace Vantorra::Game {

class LevelManager;
class Shoe;

class BoxingStateController : public engine::Behaviour {
public:
    /// The level whose boxing rectangle and catalogue apply; the level manager instance when unset.
    engine::Ref<LevelManager> levelManager;

    /// The level library's constants (defaults while there is no catalogue).
    const Data::LevelConstants& LevelConstants() const;

    /// The carried shoe, or nullptr.
    Shoe* CurrentControlledShoe() const { return currentControlledShoe.Get(); }
    bool IsPanning() const { return isPanning; }
    /// Screen position (pixels) of the last touch that moved the carried shoe.
    engine::Vector2 PrevTouchPos() const { return prevTouchPos; }

    /// Subscribes to the gesture hub.
    void OnEnable() override;
    /// Unsubscribes, clears the pan flag and drops a carried shoe, so no shoe stays hanging in the
    /// air and the next boxing starts with no press or pan state.
    void OnDisable() override;

    /// Long press at a screen position (pixels): opens the box or picks up a shoe under it.
    void HandleLongPress(engine::Vector2 longPressLocation);
    /// One pan update with the pan's current touch position (pixels).
    void HandlePan(engine::Vector2 currentTouchPosition);
    void HandlePressComplete();
    void HandlePanComplete();

    /// Takes `shoe` as the carried shoe (what a long press on one of its colliders does once it is
    /// allowed to be picked up); `touchPosition` is the press position in pixels.
    void ControlShoe(Shoe* shoe, engine::Vector2 touchPosition);
    /// Where a shoe at `shoePosition` goes when the touch moves from `fromTouch` to `toTouch` (pixels):
    /// x and z move by the touch's change times the boxing sensitivity, clamped to the boxing bounds;
    /// y is kept.
    engine::Vector3 GetCarriedShoeTarget(engine::Vector3 shoePosition, engine::Vector2 fromTouch,
                                         engine::Vector2 toTouch) const;

private:
    void DropCarriedShoe();
    LevelManager* Level() const;

    bool isPanning = false;
    engine::Ref<Shoe> currentControlledShoe;
    engine::Vector2 prevTouchPos{};
    std::vector<engine::Subscription> subscriptions;
};

} // namespace Vantorra::Game
