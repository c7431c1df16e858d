#pragma once
// Painting input: while its object is active it hears the gesture hub and hands the brush to the
// player on a long press or a pan, and takes it back when the press ends (unless a pan is running)
// or the pan ends.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Vantorra::Game {

class PaintManager;

class PaintingStateController : public engine::Behaviour {
public:
    /// The palette whose paint brush controller's self-centred brush is controlled. Scene reference.
    engine::Ref<PaintManager> paintManager;

    /// True while the player has the brush (between a long press or pan and its end).
    bool IsControlling() const { return isControlling; }
    /// True while a pan is running.
    bool IsPanning() const { return isPanning; }

    /// Subscribes to the gesture hub.
    void OnEnable() override;
    /// Unsubscribes and lets go of the brush: a press or pan that was running when the stage ended
    /// never leaves the brush controlled or the pan flag set for the next painting.
    void OnDisable() override;

    /// Gesture handlers (the gesture hub calls them while this object is active).
    void HandleLongPress(engine::Vector2 longPressLocation);
    /// One pan update.
    void HandlePan();
    void HandlePressComplete();
    void HandlePanComplete();

private:
    void TakeControl();
    void ReleaseControl();

    bool isPanning = false;
    bool isControlling = false;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace Vantorra::Game
