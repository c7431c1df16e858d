#pragma once
// The game's hub for touch gestures (Kestrion::Gestures::GestureHub holds the behaviour). Taps and
// long presses cast their rays from the camera rig's camera in use (the engine's main camera when the
// scene has no rig). Gameplay code only adds and removes handlers on the static events it inherits
// (ShoeGestureManager::OnTap, ...).

#include "framework/Gestures/GestureHub.h"

namespace Vantorra::Managers {

class ShoeGestureManager : public Kestrion::Gestures::GestureHub,
                           public Kestrion::Gestures::GestureHubEvents<ShoeGestureManager> {
public:
    ShoeGestureManager();

protected:
    /// CameraManager's CurrentMainCamera when the rig exists (possibly null before it chose one).
    engine::Camera* RigCamera(bool& found) const override;
};

} // namespace Vantorra::Managers
