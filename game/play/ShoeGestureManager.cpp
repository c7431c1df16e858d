#include "game/play/ShoeGestureManager.h"

#include "game/play/CameraManager.h"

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

namespace Vantorra::Managers {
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

bool IsBeganOrChanged(engine::GestureState state) {
    return state == engine::GestureState::Began || state == engine::GestureState::Changed;
}

} // namespace

// The recognizers' report subscriptions; they go before the recognizers do.
struct ShoeGestureManager::Listeners {
    std::vector<engine::Subscription> subscriptions;
};

bool ShoeGestureManager::InstallDefaultHandlers() {
    OnTap.Add([](engine::Vector2) {});
    OnColliderTapped.Add([](engine::Collider*) {});
    OnColliderTapped2D.Add([](engine::Collider2D*) {});
    OnLongPress.Add([](engine::Vector2) {});
    OnColliderPressed.Add([](engine::Collider*) {});
    OnPressComplete.Add([] {});
    OnRotate.Add([](float, float) {});
    OnSwipe.Add([](engine::Vector2, engine::Vector2, engine::Vector2) {});
    OnPan.Add([](engine::PanGestureRecognizer&) {});
    OnPanComplete.Add([](engine::PanGestureRecognizer&) {});
    OnPinch.Add([](engine::ScaleGestureRecognizer&) {});
    OnPinchCompelte.Add([](engine::ScaleGestureRecognizer&) {});
    OnDoubleTap.Add([](engine::TapGestureRecognizer&) {});
    return true;
}

ShoeGestureManager::ShoeGestureManager() = default;

ShoeGestureManager::~ShoeGestureManager() {
    // Normally OnDestroy has run; this covers an object torn down without it.
    listeners.reset();
}

void ShoeGestureManager::Awake() {
    recognizerSet = engine::GestureRecognizerSet::Current();
    if (recognizerSet == nullptr) {
        // No frame loop drives a set (tools, bare scenes): keep our own and feed it each frame.
        ownSet = std::make_unique<engine::GestureRecognizerSet>();
        ownSet->MakeCurrent();
        recognizerSet = ownSet.get();
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine::GestureRecognizerSet* set = recognizerSet;
            inputHook = engine->AddStageHook(engine::FrameStage::Input,
                                             [set](float) { set->ProcessFrame(engine::Input::Current()); });
            hasInputHook = true;
        }
    }
    recognizerSet->SetDesignTimeResolution(DesignWidth, DesignHeight);

    listeners = std::make_unique<Listeners>();
    auto& subs = listeners->subscriptions;

    tap = std::make_unique<engine::TapGestureRecognizer>();
    subs.emplace_back(tap->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (g.State() == engine::GestureState::Recognized) ProcessTap(tap.get());
    });
    Register(*tap);

    pan = std::make_unique<engine::PanGestureRecognizer>();
    pan->MinimumDistanceUnits = minPanDistance;
    subs.emplace_back(pan->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (IsBeganOrChanged(g.State()))
            ProcessPan(pan.get());
        else if (g.State() == engine::GestureState::Ended)
            PanComplete(pan.get());
    });
    Register(*pan);

    longPress = std::make_unique<engine::LongPressGestureRecognizer>();
    longPress->MinimumDurationSeconds = LongPressSeconds;
    longPress->ThresholdUnits = LongPressMovementCm;
    longPress->NumberOfTouchesRequired = -1;
    subs.emplace_back(longPress->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (g.State() == engine::GestureState::Began)
            ProcessLongPress(longPress.get());
        else if (g.State() == engine::GestureState::Ended)
            PressComplete(longPress.get());
    });
    Register(*longPress);

    rotation = std::make_unique<engine::RotateGestureRecognizer>();
    subs.emplace_back(rotation->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (IsBeganOrChanged(g.State())) ProcessRotation(rotation.get());
    });
    Register(*rotation);

    swipe = std::make_unique<engine::SwipeGestureRecognizer>();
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
    doubleTap->NumberOfTapsRequired = 2;
    doubleTap->NumberOfTouchesRequired = 1;
    subs.emplace_back(doubleTap->StateUpdated, [this](engine::GestureRecognizer& g) {
        if (g.State() == engine::GestureState::Recognized) ProcessDoubleTap(doubleTap.get());
    });
    Register(*doubleTap);
}

void ShoeGestureManager::Register(engine::GestureRecognizer& gesture) {
    if (recognizerSet != nullptr) recognizerSet->AddGesture(gesture);
}

void ShoeGestureManager::OnDestroy() {
    engine::GestureRecognizerSet* set = recognizerSet;
    // The set may have gone before us (engine shutdown); recognizers also leave it on destruction.
    if (set != nullptr && ownSet == nullptr && engine::GestureRecognizerSet::Current() != set) set = nullptr;
    for (engine::GestureRecognizer* gesture :
         std::vector<engine::GestureRecognizer*>{tap.get(), longPress.get(), rotation.get(), swipe.get(),
                                                 pan.get(), pinch.get(), doubleTap.get()}) {
        if (gesture != nullptr && set != nullptr) set->RemoveGesture(*gesture);
    }
    if (hasInputHook) {
        if (engine::Engine* engine = engine::Engine::Current())
            engine->RemoveStageHook(engine::FrameStage::Input, inputHook);
        hasInputHook = false;
    }
    listeners.reset();
}

void ShoeGestureManager::ForceResetTouches() {
    for (engine::GestureRecognizer* gesture :
         std::vector<engine::GestureRecognizer*>{tap.get(), longPress.get(), rotation.get(), swipe.get(),
                                                 pan.get(), pinch.get(), doubleTap.get()}) {
        if (gesture != nullptr) gesture->Reset();
    }
}

engine::Camera* ShoeGestureManager::ChooseCamera() const {
    if (cameraSource) return cameraSource();
    if (cameraChoice == CameraChoice::CameraRig) {
        if (const CameraManager* rig = CameraManager::Instance()) return rig->CurrentMainCamera();
    }
    return engine::Camera::main();
}

engine::Collider* ShoeGestureManager::RaycastCollider(engine::Camera& camera,
                                                      engine::Vector2 location) const {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Vector3(location.x, location.y, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), HitMask()))
        return nullptr;
    return hit.collider;
}

void ShoeGestureManager::ProcessTap(engine::TapGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    const engine::Vector2 location = FocusOf(*gesture);
    OnTap.Raise(location);
    engine::Camera* camera = ChooseCamera();
    if (camera == nullptr) return;
    if (engine::Collider* collider = RaycastCollider(*camera, location)) OnColliderTapped.Raise(collider);
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(location.x, location.y, 0.0f));
    if (engine::Collider2D* collider2D =
            engine::Physics2D::OverlapPoint(engine::Vector2(world.x, world.y), HitMask()))
        OnColliderTapped2D.Raise(collider2D);
}

void ShoeGestureManager::ProcessDoubleTap(engine::TapGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnDoubleTap.Raise(*gesture);
}

void ShoeGestureManager::ProcessLongPress(engine::LongPressGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    const engine::Vector2 location = FocusOf(*gesture);
    OnLongPress.Raise(location);
    engine::Camera* camera = ChooseCamera();
    if (camera == nullptr) return;
    if (engine::Collider* collider = RaycastCollider(*camera, location)) OnColliderPressed.Raise(collider);
}

void ShoeGestureManager::PressComplete(engine::LongPressGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnPressComplete.Raise();
}

void ShoeGestureManager::ProcessRotation(engine::RotateGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnRotate.Raise(gesture->RotationDegreesDelta(), gesture->RotationDegrees());
}

void ShoeGestureManager::ProcessSwipe(engine::SwipeGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnSwipe.Raise(engine::Vector2(gesture->StartFocusX(), gesture->StartFocusY()), FocusOf(*gesture),
                  ConvertSwipeDirection(gesture->EndDirection()));
}

void ShoeGestureManager::ProcessPan(engine::PanGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnPan.Raise(*gesture);
}

void ShoeGestureManager::PanComplete(engine::PanGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnPanComplete.Raise(*gesture);
}

void ShoeGestureManager::ProcessPinch(engine::ScaleGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnPinch.Raise(*gesture);
}

void ShoeGestureManager::PinchComplete(engine::ScaleGestureRecognizer* gesture) {
    if (gesture == nullptr) return;
    OnPinchCompelte.Raise(*gesture);
}

engine::Vector2 ShoeGestureManager::ConvertSwipeDirection(engine::SwipeGestureRecognizerDirection direction) {
    using D = engine::SwipeGestureRecognizerDirection;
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

} // namespace Vantorra::Managers
