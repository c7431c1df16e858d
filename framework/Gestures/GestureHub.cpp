/*
 * Turns recognizer reports into hub events. Awake picks a recognizer set, creates the recognizers,
 * subscribes a lambda to each one's StateUpdated and registers it. The lambdas filter on gesture
 * state and call a Process or Complete method, which raises the matching event; taps and long
 * presses then choose a camera and test for colliders. OnDestroy undoes the wiring: it leaves the
 * set, removes the input hook if there is one, and releases the subscriptions.
 */
#include "framework/Gestures/GestureHub.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/GestureRecognizerSet.h"
#include "engine/input/Input.h"
#include "engine/input/LongPressGestureRecognizer.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/RotateGestureRecognizer.h"
#include "engine/input/ScaleGestureRecognizer.h"
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include <limits>
#include <vector>

namespace Kestrion::Gestures {
namespace {

constexpr int DesignWidth = 360;
constexpr int DesignHeight = 640;

// Long press: held this long without moving farther than this counts, with any number of fingers.
constexpr float LongPressSeconds = 0.01f;
constexpr float LongPressMovementCm = 0.2f;
// Double tap: each press and the pause between them under this long, within this distance.
constexpr float DoubleTapSeconds = 0.3f;
constexpr float DoubleTapMovementCm = 1.0f;

engine::Vector2 FocusOf(const engine::GestureRecognizer& gesture) {
    return engine::Vector2(gesture.FocusX(), gesture.FocusY());
}

// Began counts as well as Changed, so the first report of a continuing gesture reaches subscribers
// too.
bool IsBeganOrChanged(engine::GestureState state) {
    return state == engine::GestureState::Began || state == engine::GestureState::Changed;
}

} // namespace

// The recognizers' report subscriptions; they go before the recognizers do.
struct GestureHub::Listeners {
    // The handlers kept here capture the hub's this pointer, so they must not outlive the hub.
    std::vector<engine::Subscription> subscriptions;
};

// Dereferences every pointer unchecked, so the set must be fully filled in. The result carries no
// status: returning true lets the call initialise a static bool, which runs it once per event set.
bool GestureHub::InstallDefaultHandlers(const GestureEvents& e) {
    e.OnTap->Add([](engine::Vector2) {});
    e.OnColliderTapped->Add([](engine::Collider*) {});
    e.OnColliderTapped2D->Add([](engine::Collider2D*) {});
    e.OnLongPress->Add([](engine::Vector2) {});
    e.OnColliderPressed->Add([](engine::Collider*) {});
    e.OnPressComplete->Add([] {});
    e.OnRotate->Add([](float, float) {});
    e.OnSwipe->Add([](engine::Vector2, engine::Vector2, engine::Vector2) {});
    e.OnPan->Add([](engine::PanGestureRecognizer&) {});
    e.OnPanComplete->Add([](engine::PanGestureRecognizer&) {});
    e.OnPinch->Add([](engine::ScaleGestureRecognizer&) {});
    e.OnPinchCompelte->Add([](engine::ScaleGestureRecognizer&) {});
    e.OnDoubleTap->Add([](engine::TapGestureRecognizer&) {});
    return true;
}

// Copies the pointers, not the events, so all hubs given the same set raise the same events.
GestureHub::GestureHub(const GestureEvents& hubEvents, CameraChoice choice)
    : cameraChoice(choice), events(hubEvents) {}

// After OnDestroy the pointer is already empty and resetting it again does nothing.
GestureHub::~GestureHub() {
    // Normally OnDestroy has run; this covers an object torn down without it.
    listeners.reset();
}

void GestureHub::Awake() {
    // A set that is already current is shared and driven elsewhere; the hub then neither owns it
    // nor adds a hook.
    recognizerSet = engine::GestureRecognizerSet::Current();
    if (recognizerSet == nullptr) {
        // No frame loop drives a set (tools, bare scenes): keep our own and feed it each frame.
        ownSet = std::make_unique<engine::GestureRecognizerSet>();
        ownSet->MakeCurrent();
        recognizerSet = ownSet.get();
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine::GestureRecognizerSet* set = recognizerSet;
            // The hook captures the raw set pointer, so it has to be removed while ownSet is still
            // alive; OnDestroy does that.
            inputHook = engine->AddStageHook(engine::FrameStage::Input,
                                             [set](float) { set->ProcessFrame(engine::Input::Current()); });
            // Without a current engine the hub has its own set but no hook, so this flag, not
            // ownSet, tells OnDestroy whether there is one to remove.
            hasInputHook = true;
        }
    }
    // Applies to whichever set was chosen, including one shared with other users.
    recognizerSet->SetDesignTimeResolution(DesignWidth, DesignHeight);

    listeners = std::make_unique<Listeners>();
    auto& subs = listeners->subscriptions;

    tap = std::make_unique<engine::TapGestureRecognizer>();
    // The report passes the base type; tap.get() supplies the derived type without a cast.
    subs.emplace_back(tap->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (g.State() == engine::GestureState::Recognized) ProcessTap(tap.get());
    });
    // Registered last, with settings and handler in place, so the set never drives a
    // half-configured recognizer.
    Register(*tap);

    pan = std::make_unique<engine::PanGestureRecognizer>();
    // Copied once at wake: changing minPanDistance afterwards does not reach this recognizer.
    pan->MinimumDistanceUnits = minPanDistance;
    subs.emplace_back(pan->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (IsBeganOrChanged(g.State()))
            ProcessPan(pan.get());
        else if (g.State() == engine::GestureState::Ended)
            PanComplete(pan.get());
    });
    Register(*pan);

    longPress = std::make_unique<engine::LongPressGestureRecognizer>();
    // 0.01 s is shorter than one frame at 60 per second (about 0.0167 s), so a press can qualify
    // by the next frame.
    longPress->MinimumDurationSeconds = LongPressSeconds;
    longPress->ThresholdUnits = LongPressMovementCm;
    longPress->NumberOfTouchesRequired = -1;
    subs.emplace_back(longPress->StateUpdated, [this](engine::GestureRecognizer& g) {
        // Changed is left out on purpose of the once-per-hold rule: moving during the hold must
        // not raise OnLongPress again.
        if (g.State() == engine::GestureState::Began)
            ProcessLongPress(longPress.get());
        else if (g.State() == engine::GestureState::Ended)
            PressComplete(longPress.get());
    });
    Register(*longPress);

    rotation = std::make_unique<engine::RotateGestureRecognizer>();
    subs.emplace_back(rotation->StateUpdated, [this](engine::GestureRecognizer& g) {
        // Rotation has no completion event, so Ended raises nothing here, unlike pan and pinch.
        if (IsBeganOrChanged(g.State())) ProcessRotation(rotation.get());
    });
    Register(*rotation);

    swipe = std::make_unique<engine::SwipeGestureRecognizer>();
    // Like the pan distance, read only at wake.
    swipe->MinimumDistanceUnits = minSwipeDistance;
    subs.emplace_back(swipe->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (g.State() == engine::GestureState::Recognized) ProcessSwipe(swipe.get());
    });
    Register(*swipe);

    pinch = std::make_unique<engine::ScaleGestureRecognizer>();
    subs.emplace_back(pinch->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (IsBeganOrChanged(g.State()))
            ProcessPinch(pinch.get());
        else if (g.State() == engine::GestureState::Ended)
            PinchComplete(pinch.get());
    });
    Register(*pinch);

    doubleTap = std::make_unique<engine::TapGestureRecognizer>();
    doubleTap->ThresholdSeconds = DoubleTapSeconds;
    doubleTap->ThresholdUnits = DoubleTapMovementCm;
    // No link to the single-tap recognizer is set here, so subscribers should be ready for OnTap
    // from the same touches.
    doubleTap->NumberOfTapsRequired = 2;
    doubleTap->NumberOfTouchesRequired = 1;
    subs.emplace_back(doubleTap->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (g.State() == engine::GestureState::Recognized) ProcessDoubleTap(doubleTap.get());
    });
    Register(*doubleTap);
}

// The set receives a reference; ownership stays with the hub's unique_ptr members.
void GestureHub::Register(engine::GestureRecognizer& gesture) {
    if (recognizerSet != nullptr) recognizerSet->AddGesture(gesture);
}

void GestureHub::OnDestroy() {
    // A shared set is used only if it is still the current one. The hub's own set skips that test,
    // because it lives as long as the hub even when another set has become current.
    engine::GestureRecognizerSet* set = recognizerSet;
    // The set may have gone before us (engine shutdown); recognizers also leave it on destruction.
    if (set != nullptr && ownSet == nullptr && engine::GestureRecognizerSet::Current() != set) set = nullptr;
    for (engine::GestureRecognizer* gesture :
         std::vector<engine::GestureRecognizer*>{tap.get(), longPress.get(), rotation.get(), swipe.get(),
                                                 pan.get(), pinch.get(), doubleTap.get()}) {
        // Recognizers are null if Awake never ran. Removal only ends the registration; the objects
        // live on until the hub is destroyed.
        if (gesture != nullptr && set != nullptr) set->RemoveGesture(*gesture);
    }
    if (hasInputHook) {
        if (engine::Engine* engine = engine::Engine::Current())
            engine->RemoveStageHook(engine::FrameStage::Input, inputHook);
        // Cleared even when the engine has gone, so a repeated call does not try to remove the
        // hook again.
        hasInputHook = false;
    }
    listeners.reset();
}

// Null entries are skipped, so a call before Awake does nothing. Registrations and subscriptions
// stay in place.
void GestureHub::ForceResetTouches() {
    for (engine::GestureRecognizer* gesture :
         std::vector<engine::GestureRecognizer*>{tap.get(), longPress.get(), rotation.get(), swipe.get(),
                                                 pan.get(), pinch.get(), doubleTap.get()}) {
        if (gesture != nullptr) gesture->Reset();
    }
}

engine::Camera* GestureHub::ChooseCamera() const {
    // A set cameraSource decides alone: if it returns null, there is no fallback to the rig or
    // main camera.
    if (cameraSource) return cameraSource();
    if (cameraChoice == CameraChoice::CameraRig) {
        bool found = false;
        engine::Camera* camera = RigCamera(found);
        // The found flag separates a missing rig from a rig without a camera. With found true and
        // a null camera, null is returned and the main camera is not tried.
        if (found) return camera;
    }
    return engine::Camera::main();
}

// Returns null on a miss. The ray has no length limit, and the mask is the complement of
// ignoreLayers: ignoring layer 2 (value 4) gives 0xFFFFFFFB, every bit but that one.
engine::Collider* GestureHub::RaycastCollider(engine::Camera& camera,
                                                      engine::Vector2 location) const {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Vector3(location.x, location.y, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), HitMask()))
        return nullptr;
    return hit.collider;
}

void GestureHub::ProcessTap(engine::TapGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    const engine::Vector2 location = FocusOf(*gesture);
    events.OnTap->Raise(location);
    // Chosen after OnTap has run, so a handler that switches cameras affects the collider tests of
    // this same tap. Without a camera only OnTap is raised.
    engine::Camera* camera = ChooseCamera();
    if (camera == nullptr) return;
    if (engine::Collider* collider = RaycastCollider(*camera, location)) events.OnColliderTapped->Raise(collider);
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(location.x, location.y, 0.0f));
    // Independent of the 3D result: one tap can raise both collider events, either or neither.
    if (engine::Collider2D* collider2D =
            engine::Physics2D::OverlapPoint(engine::Vector2(world.x, world.y), HitMask()))
        events.OnColliderTapped2D->Raise(collider2D);
}

void GestureHub::ProcessDoubleTap(engine::TapGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    events.OnDoubleTap->Raise(*gesture);
}

// Follows the tap path but has no 2D test, so a 2D collider under a long press is not reported.
void GestureHub::ProcessLongPress(engine::LongPressGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    const engine::Vector2 location = FocusOf(*gesture);
    events.OnLongPress->Raise(location);
    engine::Camera* camera = ChooseCamera();
    if (camera == nullptr) return;
    if (engine::Collider* collider = RaycastCollider(*camera, location)) events.OnColliderPressed->Raise(collider);
}

// Raised whether or not the press had found a collider.
void GestureHub::PressComplete(engine::LongPressGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    events.OnPressComplete->Raise();
}

void GestureHub::ProcessRotation(engine::RotateGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    // Change first, total second; both are floats, so swapping them would still compile.
    events.OnRotate->Raise(gesture->RotationDegreesDelta(), gesture->RotationDegrees());
}

void GestureHub::ProcessSwipe(engine::SwipeGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    // The focus at recognition serves as the end point, and the direction is reduced to an axis.
    events.OnSwipe->Raise(engine::Vector2(gesture->StartFocusX(), gesture->StartFocusY()), FocusOf(*gesture),
                  ConvertSwipeDirection(gesture->EndDirection()));
}

void GestureHub::ProcessPan(engine::PanGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    // Subscribers get the hub's own recognizer by reference and read its current values, not a
    // snapshot.
    events.OnPan->Raise(*gesture);
}

void GestureHub::PanComplete(engine::PanGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    events.OnPanComplete->Raise(*gesture);
}

void GestureHub::ProcessPinch(engine::ScaleGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    events.OnPinch->Raise(*gesture);
}

void GestureHub::PinchComplete(engine::ScaleGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    events.OnPinchCompelte->Raise(*gesture);
}

engine::Vector2 GestureHub::ConvertSwipeDirection(engine::SwipeGestureRecognizerDirection direction) {
    using D = engine::SwipeGestureRecognizerDirection;
    // Compares whole values, not single bits, so a combination such as Left with Up matches no
    // case and falls to the default.
    switch (direction) {
    case D::Left:
        return engine::Vector2(-1.0f, 0.0f);
    case D::Right:
        return engine::Vector2(1.0f, 0.0f);
    case D::Up:
        return engine::Vector2(0.0f, 1.0f);
    case D::Down:
        return engine::Vector2(0.0f, -1.0f);
    default:
        return engine::Vector2(0.0f, 0.0f);
    }
}

} // namespace Kestrion::Gestures
