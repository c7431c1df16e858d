#pragma once
// A hub for touch gestures. When it wakes it creates seven recognizers and registers them with the
// central recognizer set; what they recognise is republished as thirteen process-wide static events
// that each concrete hub declares (GestureManager, the game's ShoeGestureManager): this class holds
// the whole behaviour and raises through the event set its subclass hands it. Taps and long presses are also cast as a ray from the camera in use into the 3D scene (and
// taps tested against 2D colliders), so subscribers learn which collider was touched.
//
// Gameplay code only adds and removes handlers on the events (when it is enabled and disabled); it
// never talks to the recognizers. Every event carries a no-op handler from the class's first use, so a
// raise never meets an empty list. Positions are screen pixels from the bottom left; for a gesture of
// several fingers, the average of their positions. Main thread only. One hub per scene: two hubs
// would register two sets of recognizers on the same touches.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Camera;
class Collider;
class Collider2D;
class GestureRecognizer;
class GestureRecognizerSet;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class RotateGestureRecognizer;
class ScaleGestureRecognizer;
class SwipeGestureRecognizer;
class TapGestureRecognizer;
enum class SwipeGestureRecognizerDirection : unsigned;
} // namespace engine

namespace Kestrion::Gestures {

/// The thirteen events a hub raises; a concrete hub points them at its own static events.
struct GestureEvents {
    engine::Event<engine::Vector2>* OnTap;
    engine::Event<engine::Collider*>* OnColliderTapped;
    engine::Event<engine::Collider2D*>* OnColliderTapped2D;
    engine::Event<engine::Vector2>* OnLongPress;
    engine::Event<engine::Collider*>* OnColliderPressed;
    engine::Event<>* OnPressComplete;
    engine::Event<float, float>* OnRotate;
    engine::Event<engine::Vector2, engine::Vector2, engine::Vector2>* OnSwipe;
    engine::Event<engine::PanGestureRecognizer&>* OnPan;
    engine::Event<engine::PanGestureRecognizer&>* OnPanComplete;
    engine::Event<engine::ScaleGestureRecognizer&>* OnPinch;
    engine::Event<engine::ScaleGestureRecognizer&>* OnPinchCompelte;
    engine::Event<engine::TapGestureRecognizer&>* OnDoubleTap;
};

class GestureHub : public engine::Behaviour {
public:
    /// Position of a tap, in pixels.
    using TapDelegate = std::function<void(engine::Vector2 tapLocation)>;
    /// The 3D collider hit; valid during the call (the frame of the tap).
    using ColliderTappedDelegate = std::function<void(engine::Collider* target)>;
    /// The 2D collider under the tap; valid during the call.
    using ColliderTapped2DDelegate = std::function<void(engine::Collider2D* target)>;
    /// Position of a long press, in pixels.
    using LongPressDelegate = std::function<void(engine::Vector2 longPressLocation)>;
    /// The 3D collider under a long press; valid during the call.
    using ColliderPressedDelegate = std::function<void(engine::Collider* target)>;
    /// The held press lifted (no position).
    using PressCompleteDelegate = std::function<void()>;
    /// Degrees, counter-clockwise positive: change since the last report and accumulated turn.
    using RotateDelegate = std::function<void(float deltaRotation, float totalRotation)>;
    /// Start and end in pixels; direction a unit axis vector, or (0, 0) for a diagonal.
    using SwipeDelegate = std::function<void(engine::Vector2 startPosition, engine::Vector2 endPosition,
                                             engine::Vector2 direction)>;
    /// The pan recognizer: FocusX/FocusY is its touch point in pixels, DeltaXUnits/DeltaYUnits its
    /// movement since the previous report in centimetres.
    using PanDelegate = std::function<void(engine::PanGestureRecognizer& pan)>;
    /// The pan recognizer as the drag ends.
    using PanCompleteDelegate = std::function<void(engine::PanGestureRecognizer& pan)>;
    /// The pinch recognizer (ScaleMultiplier, TotalScale); valid during the call.
    using PinchDelegate = std::function<void(engine::ScaleGestureRecognizer& pinch)>;
    /// The pinch recognizer as the pinch ends.
    using PinchCompleteDelegate = std::function<void(engine::ScaleGestureRecognizer& pinch)>;
    /// The double-tap recognizer (its focus is where the second tap landed).
    using DoubleTapDelegate = std::function<void(engine::TapGestureRecognizer& tap)>;

    /// Where the hit tests of taps and long presses look from: the camera rig's camera in use (each
    /// concrete hub says what its rig is; the engine's main camera without one) or always the engine's
    /// main camera. `cameraSource` overrides both.
    enum class CameraChoice { CameraRig, EngineMainCamera };

    /// Layers the hit tests skip (bit i = layer i); every other layer is tested.
    std::uint32_t ignoreLayers = 0;
    /// Travel a swipe needs before it is recognised, in centimetres.
    float minSwipeDistance = 0.8f;
    /// Travel before a pan begins, in centimetres.
    float minPanDistance = 0.01f;
    /// Which camera the hit tests use; read at every tap and long press.
    CameraChoice cameraChoice = CameraChoice::CameraRig;
    /// When set, replaces `cameraChoice`: the camera to cast from, or nullptr to skip the collider tests.
    std::function<engine::Camera*()> cameraSource;

    /// Recognizers are created when the component wakes, not here. `events` must outlive the hub
    /// (static events do).
    GestureHub(const GestureEvents& events, CameraChoice choice);
    /// Lets go of the recognizers' report handlers before the recognizers go.
    ~GestureHub() override;

    /// Gives every event of `events` its no-op handler; concrete hubs call it from their static
    /// initialisation so a raise never meets an empty list.
    static bool InstallDefaultHandlers(const GestureEvents& events);

    /// Creates and registers the seven recognizers (design-time resolution 360 x 640).
    void Awake() override;
    /// Unregisters the recognizers; handlers others added stay on the static events.
    void OnDestroy() override;

    /// Makes every recognizer drop the touches it follows (tap, long press, rotation, swipe, pan,
    /// pinch, double tap).
    void ForceResetTouches();

    /// The camera the next hit test would use, per `cameraSource` / `cameraChoice`; may be nullptr.
    engine::Camera* ChooseCamera() const;

protected:
    /// The camera rig's camera in use when the scene has a rig (`found` set true), else `found` false.
    /// The base knows no rig.
    virtual engine::Camera* RigCamera(bool& found) const {
        found = false;
        return nullptr;
    }

public:

    // Recognizer callbacks, called from the recognizers' reports during the frame's input stage.
    // A null recognizer raises nothing.
    /// OnTap, then the 3D ray (OnColliderTapped) and the 2D point test (OnColliderTapped2D).
    void ProcessTap(engine::TapGestureRecognizer* tap);
    /// OnDoubleTap with the recognizer.
    void ProcessDoubleTap(engine::TapGestureRecognizer* tap);
    /// OnLongPress, then the 3D ray (OnColliderPressed); once per hold.
    void ProcessLongPress(engine::LongPressGestureRecognizer* longPress);
    /// OnPressComplete.
    void PressComplete(engine::LongPressGestureRecognizer* longPress);
    /// OnRotate(change since the last report, accumulated turn), in degrees.
    void ProcessRotation(engine::RotateGestureRecognizer* rotation);
    /// OnSwipe(start, end, ConvertSwipeDirection(direction)).
    void ProcessSwipe(engine::SwipeGestureRecognizer* swipe);
    /// OnPan with the recognizer (began or moved).
    void ProcessPan(engine::PanGestureRecognizer* pan);
    /// OnPanComplete with the recognizer.
    void PanComplete(engine::PanGestureRecognizer* pan);
    /// OnPinch with the recognizer (began or changed).
    void ProcessPinch(engine::ScaleGestureRecognizer* pinch);
    /// OnPinchCompelte with the recognizer.
    void PinchComplete(engine::ScaleGestureRecognizer* pinch);

    /// Unit vector of a swipe direction: left (-1, 0), right (1, 0), up (0, 1), down (0, -1); any other
    /// (diagonals, combinations, none) gives (0, 0).
    static engine::Vector2 ConvertSwipeDirection(engine::SwipeGestureRecognizerDirection direction);

    // The recognizers (null before Awake), for tools and tests that inspect their settings.
    /// Single tap, library defaults.
    engine::TapGestureRecognizer* tapRecognizer() const { return tap.get(); }
    /// Press and hold: 0.01 s, 0.2 cm, any number of fingers.
    engine::LongPressGestureRecognizer* longPressRecognizer() const { return longPress.get(); }
    /// Two-finger rotation, library defaults.
    engine::RotateGestureRecognizer* rotationRecognizer() const { return rotation.get(); }
    /// Swipe of at least minSwipeDistance.
    engine::SwipeGestureRecognizer* swipeRecognizer() const { return swipe.get(); }
    /// Drag beginning after minPanDistance.
    engine::PanGestureRecognizer* panRecognizer() const { return pan.get(); }
    /// Two-finger pinch, library defaults.
    engine::ScaleGestureRecognizer* pinchRecogniser() const { return pinch.get(); }
    /// Two taps within 0.3 s and 1 cm, one finger.
    engine::TapGestureRecognizer* doubletapRecogniser() const { return doubleTap.get(); }

    /// The set the recognizers are registered with (the current one at wake, or one of our own that
    /// this hub drives from the frame's input stage when none was current).
    engine::GestureRecognizerSet* RecognizerSet() const { return recognizerSet; }

private:
    struct Listeners;
    std::uint32_t HitMask() const { return ~ignoreLayers; }
    engine::Collider* RaycastCollider(engine::Camera& camera, engine::Vector2 location) const;
    void Register(engine::GestureRecognizer& gesture);

    GestureEvents events;
    std::unique_ptr<engine::TapGestureRecognizer> tap;
    std::unique_ptr<engine::PanGestureRecognizer> pan;
    std::unique_ptr<engine::LongPressGestureRecognizer> longPress;
    std::unique_ptr<engine::RotateGestureRecognizer> rotation;
    std::unique_ptr<engine::SwipeGestureRecognizer> swipe;
    std::unique_ptr<engine::ScaleGestureRecognizer> pinch;
    std::unique_ptr<engine::TapGestureRecognizer> doubleTap;
    std::unique_ptr<Listeners> listeners;
    std::unique_ptr<engine::GestureRecognizerSet> ownSet;
    engine::GestureRecognizerSet* recognizerSet = nullptr;
    std::uint64_t inputHook = 0;
    bool hasInputHook = false;
};

/// The thirteen static events of one concrete hub (`Hub` only tells the sets apart): each hub class
/// derives from its own set, so GestureManager::OnTap and the game hub's OnTap are different events.
/// The events are constant-initialised, and each carries a no-op handler from the class's first use.
template <typename Hub> class GestureHubEvents {
public:
    /// A single tap, at its position.
    static constinit inline engine::Event<engine::Vector2> OnTap;
    /// The 3D collider under a tap (nearest along the ray, ignored layers skipped).
    static constinit inline engine::Event<engine::Collider*> OnColliderTapped;
    /// The 2D collider under a tap.
    static constinit inline engine::Event<engine::Collider2D*> OnColliderTapped2D;
    /// A press was held long enough, at its position (once per press).
    static constinit inline engine::Event<engine::Vector2> OnLongPress;
    /// The 3D collider under a long press.
    static constinit inline engine::Event<engine::Collider*> OnColliderPressed;
    /// The held press lifted.
    static constinit inline engine::Event<> OnPressComplete;
    /// A two-finger turn began or went on (degrees; see RotateDelegate).
    static constinit inline engine::Event<float, float> OnRotate;
    /// A swipe was recognised (see SwipeDelegate).
    static constinit inline engine::Event<engine::Vector2, engine::Vector2, engine::Vector2> OnSwipe;
    /// A drag began or moved.
    static constinit inline engine::Event<engine::PanGestureRecognizer&> OnPan;
    /// The drag ended (the last finger lifted).
    static constinit inline engine::Event<engine::PanGestureRecognizer&> OnPanComplete;
    /// A pinch began or went on.
    static constinit inline engine::Event<engine::ScaleGestureRecognizer&> OnPinch;
    /// The pinch ended (a finger lifted).
    static constinit inline engine::Event<engine::ScaleGestureRecognizer&> OnPinchCompelte;
    /// Two quick taps in one place.
    static constinit inline engine::Event<engine::TapGestureRecognizer&> OnDoubleTap;


    /// Pointers to this set's events, for the hub's constructor.
    static GestureEvents Events() {
        return {&OnTap,           &OnColliderTapped, &OnColliderTapped2D, &OnLongPress, &OnColliderPressed,
                &OnPressComplete, &OnRotate,         &OnSwipe,            &OnPan,       &OnPanComplete,
                &OnPinch,         &OnPinchCompelte,  &OnDoubleTap};
    }

protected:
    static inline const bool defaultHandlersInstalled = GestureHub::InstallDefaultHandlers(Events());
};

} // namespace Kestrion::Gestures
