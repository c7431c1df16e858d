#pragma once
// The game's hub for touch gestures (Kestrion::Gestures::GestureHub holds the behaviour). Taps and
// long presses cast their rays from the camera rig's camera in use (the engine's main camera when the
// scene has no rig). Gameplay code only adds and removes handlers on the static events below.

#include "framework/Gestures/GestureHub.h"

namespace Vantorra::Managers {

class ShoeGestureManager : public Kestrion::Gestures::GestureHub {
public:
    /// A single tap, at its position.
    static inline engine::Event<engine::Vector2> OnTap;
    /// The 3D collider under a tap (nearest along the ray, ignored layers skipped).
    static inline engine::Event<engine::Collider*> OnColliderTapped;
    /// The 2D collider under a tap.
    static inline engine::Event<engine::Collider2D*> OnColliderTapped2D;
    /// A press was held long enough, at its position (once per press).
    static inline engine::Event<engine::Vector2> OnLongPress;
    /// The 3D collider under a long press.
    static inline engine::Event<engine::Collider*> OnColliderPressed;
    /// The held press lifted.
    static inline engine::Event<> OnPressComplete;
    /// A two-finger turn began or went on (degrees; see RotateDelegate).
    static inline engine::Event<float, float> OnRotate;
    /// A swipe was recognised (see SwipeDelegate).
    static inline engine::Event<engine::Vector2, engine::Vector2, engine::Vector2> OnSwipe;
    /// A drag began or moved.
    static inline engine::Event<engine::PanGestureRecognizer&> OnPan;
    /// The drag ended (the last finger lifted).
    static inline engine::Event<engine::PanGestureRecognizer&> OnPanComplete;
    /// A pinch began or went on.
    static inline engine::Event<engine::ScaleGestureRecognizer&> OnPinch;
    /// The pinch ended (a finger lifted).
    static inline engine::Event<engine::ScaleGestureRecognizer&> OnPinchCompelte;
    /// Two quick taps in one place.
    static inline engine::Event<engine::TapGestureRecognizer&> OnDoubleTap;

    ShoeGestureManager();

protected:
    /// CameraManager's CurrentMainCamera when the rig exists (possibly null before it chose one).
    engine::Camera* RigCamera(bool& found) const override;

private:
    static Kestrion::Gestures::GestureEvents Events();
    static inline const bool defaultHandlersInstalled = InstallDefaultHandlers(Events());
};

} // namespace Vantorra::Managers
