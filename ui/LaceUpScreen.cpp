/*
 * Turns a finger drag into lace progress. Load checks its data, clears what an earlier stage left
 * and starts a delayed routine that builds a small pool of markers. After that, marker events
 * begin the drag and lace eyelets, while Update polls the pointer and drives the lace animator
 * between those events; both work from the current and next marker. The last eyelet starts a
 * closing routine that reports to the level manager and destroys the markers. Load has to come
 * first, since it sets the canvas, parent rectangle and controller that the other steps read.
 */
#include "ui/LaceUpScreen.h"

#include "game/play/CameraManager.h"
#include "game/play/EyeletIndicator.h"
#include "game/play/HapticManager.h"
#include "game/play/LacesController.h"
#include "game/play/LevelManager.h"
#include "game/play/SoundManager.h"
#include "ui/LacingTutorialController.h"
#include "ui/UIManager.h"

#include "framework/Generated/SoundClipNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace Vantorra {

using SFX = Kestrion::Generated::SoundClipNames::SFX;

namespace {

// The first beat of the completion: a success haptic once the last burst has had a moment.
constexpr float CompleteHapticDelay = 0.3f;

// Prefers the camera manager's current camera and falls back on the engine's main one. The result
// can still be null, so the caller checks it.
engine::Camera* CameraInUse() {
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
        if (engine::Camera* camera = cameras->CurrentMainCamera()) return camera;
    return engine::Camera::main();
}

} // namespace

// Squared distances give the share of the way without a square root. With markers at (0,0) and
// (10,0), a finger at (5,0) gives 25 / 50 = 0.5, while one at (2.5,0) gives 6.25 / 62.5 = 0.1, so
// the lace moves slowly near a marker and faster in the middle. With order 2 and 6 eyelets, the
// halfway finger yields (0.5 + 2) / 5 = 0.5.
float LaceUpScreen::DragProgress(engine::Vector2 p, engine::Vector2 current, engine::Vector2 next,
                                 int currentEyeletOrder, int numEyelets) {
    const float d1 = (p - current).sqrMagnitude();
    const float d2 = (p - next).sqrMagnitude();
    // Both zero only when the two markers coincide under the finger; the lace then stays at its step.
    const float fraction = d1 + d2 > 0.0f ? d1 / (d1 + d2) : 0.0f;
    const int span = numEyelets - 1;
    // With one eyelet or none there is no stretch to divide by.
    if (span <= 0) return 0.0f;
    return (fraction + static_cast<float>(currentEyeletOrder)) / static_cast<float>(span);
}

// Example: screen point (540, 960), scale 2, canvas size (540, 960) and maximum anchor (1, 0.9).
// Dividing by the scale gives (270, 480), measuring from the top edge gives (270, -480), and the
// anchor adds 960 * 0.1 = 96 to y, so the result is (270, -384).
engine::Vector2 LaceUpScreen::ScreenToRect(engine::Vector2 screenPoint, float scaleFactor,
                                           engine::Vector2 canvasSize, engine::Vector2 parentAnchorMax) {
    const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const engine::Vector2 canvasPoint(screenPoint.x / s, screenPoint.y / s - canvasSize.y);
    return engine::Vector2(canvasPoint.x + canvasSize.x * (1.0f - parentAnchorMax.x),
                           canvasPoint.y + canvasSize.y * (1.0f - parentAnchorMax.y));
}

engine::Vector2 LaceUpScreen::WorldToRect(const engine::Vector3& world) const {
    engine::Camera* camera = CameraInUse();
    if (camera == nullptr) {
        engine::Log::Error("LaceUpScreen :: no camera to place the eyelet markers with");
        return engine::Vector2(0, 0);
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return ScreenToRectNow(engine::Vector2(screen.x, screen.y));
}

// Read afresh on each conversion, so a changed canvas size or scale is picked up. Without a canvas
// rectangle the size comes from the screen in pixels divided by the scale, for example 1080 / 2 =
// 540 units. The scale returned is above zero, which lets callers divide by it.
LaceUpScreen::CanvasFrame LaceUpScreen::CurrentCanvasFrame() const {
    CanvasFrame frame;
    if (const engine::Canvas* c = canvas.Get())
        frame.scale = c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    if (const engine::RectTransform* rect = canvasRect.Get())
        frame.size = rect->sizeDelta();
    else
        frame.size = engine::Vector2(static_cast<float>(engine::CanvasScreen::width()) / frame.scale,
                                     static_cast<float>(engine::CanvasScreen::height()) / frame.scale);
    if (const engine::RectTransform* parent = parentRectTransform.Get())
        frame.parentAnchorMax = parent->anchorMax();
    return frame;
}

engine::Vector2 LaceUpScreen::ScreenToRectNow(engine::Vector2 screenPoint) const {
    const CanvasFrame frame = CurrentCanvasFrame();
    return ScreenToRect(screenPoint, frame.scale, frame.size, frame.parentAnchorMax);
}

// Undoes the steps in reverse order: (270, -384) with the frame from the ScreenToRect example goes
// back to y = -480, then (-480 + 960) * 2 = 960, and x = 270 * 2 = 540.
engine::Vector2 LaceUpScreen::RectToScreen(engine::Vector2 rectPoint) const {
    const CanvasFrame frame = CurrentCanvasFrame();
    const float canvasX = rectPoint.x - frame.size.x * (1.0f - frame.parentAnchorMax.x);
    const float canvasY = rectPoint.y - frame.size.y * (1.0f - frame.parentAnchorMax.y);
    return engine::Vector2(canvasX * frame.scale, (canvasY + frame.size.y) * frame.scale);
}

void LaceUpScreen::Load(std::shared_ptr<LaceUpScreenData> data, bool openOnTop) {
    // All the checks that throw come before the first change of state, so refused data leaves a
    // stage in progress as it was.
    if (!data) throw std::invalid_argument("Argument missing: data");
    LacesController* controller = data->LacesController.Get();
    if (controller == nullptr) throw std::invalid_argument("No LacesController present in provided data.");
    if (!controller->IsSetUp())
        throw std::invalid_argument("The LacesController on " + controller->gameObject()->GetName() +
                                    " failed its set-up checks and cannot be laced.");

    // A level left halfway through lacing may have left its markers and routines behind.
    if (openRoutine) StopCoroutine(openRoutine);
    // A completion left running would report the new stage as finished and destroy its markers.
    if (completeRoutine) StopCoroutine(completeRoutine);
    openRoutine = {};
    completeRoutine = {};
    DestroyIndicators();
    completing = false;

    lacesController = controller;
    canvas = nullptr;
    if (UI::UIManager* ui = UI::UIManager::Instance()) canvas = ui->Canvas();
    if (!canvas) canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    canvasRect = canvas ? canvas->rectTransform() : nullptr;
    engine::Transform* parent = transform()->parent();
    parentRectTransform =
        parent != nullptr ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    dragging = false;

    // The data is moved away here, so the controller has to be stored before this call.
    UIScreen::Load(std::move(data), openOnTop);

    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("LaceUpScreen :: the screen did not open (is it under a ScreenManager?)");
        return;
    }
    openRoutine = StartCoroutine(CR_Open(openDelay));
}

engine::Routine LaceUpScreen::CR_Open(float delay) {
    co_yield engine::Wait::Seconds(delay);
    // The wait is over, so the handle is emptied and a later Load has no finished routine to stop.
    openRoutine = {};
    SetUpIndicators();
}

// Adds one inactive marker to the pool. An object without the marker component is destroyed at
// once instead of staying behind under the screen.
EyeletIndicator* LaceUpScreen::CreateIndicator() {
    engine::GameObject* object = engine::Prefabs::Instantiate(lacingIndicatorPrefab, transform());
    if (object == nullptr) return nullptr; // Prefabs has logged the unknown name
    EyeletIndicator* indicator = object->GetComponent<EyeletIndicator>();
    if (indicator == nullptr) {
        engine::Log::Error("LaceUpScreen :: " + lacingIndicatorPrefab + " has no EyeletIndicator");
        engine::Object::Destroy(object);
        return nullptr;
    }
    object->SetActive(false);
    indicators.emplace_back(indicator);
    return indicator;
}

// A marker that is still fading out counts as spawned, so quick lacing can make the pool grow
// beyond its set-up size.
EyeletIndicator* LaceUpScreen::TakeFreeIndicator() {
    for (const auto& indicator : indicators)
        if (EyeletIndicator* free = indicator.Get(); free != nullptr && !free->IsSpawned) return free;
    return CreateIndicator();
}

// Stores the position in TargetPos as well as on the rectangle, because Update measures the drag
// against TargetPos. A null eyelet puts the marker at the origin.
void LaceUpScreen::PlaceIndicator(EyeletIndicator& indicator, engine::Transform* eyelet) {
    const engine::Vector2 position =
        eyelet != nullptr ? WorldToRect(eyelet->position()) : engine::Vector2(0, 0);
    indicator.TargetPos = position;
    if (engine::RectTransform* rect = indicator.RectTransform()) rect->SetAnchoredPosition(position);
}

void LaceUpScreen::SetUpIndicators() {
    LacesController* controller = lacesController.Get();
    if (controller == nullptr) return;
    for (int i = 0; i < EyeletSpawnAmount; ++i)
        CreateIndicator();
    // Drops empty references so that the first two entries can be used below without a null check.
    std::erase_if(indicators, [](const engine::Ref<EyeletIndicator>& indicator) { return !indicator; });
    if (indicators.size() < 2) {
        engine::Log::Error("LaceUpScreen :: could not create the eyelet markers from '" +
                           lacingIndicatorPrefab + "'");
        return;
    }
    EyeletIndicator* current = indicators[0].Get();
    EyeletIndicator* next = indicators[1].Get();
    currentIndicator = current;
    nextIndicator = next;
    current->Spawn();
    next->Spawn();

    current->IsCurrent = true;
    current->SetTrigger(Trig_Current);
    PlaceIndicator(*current, controller->CurrentEyelet());
    next->IsCurrent = false;
    PlaceIndicator(*next, controller->NextEyelet());

    if (UI::LacingTutorialController* tutorial = lacingTutorial.Get())
        tutorial->StartLacing(current->TargetPos, next->TargetPos);
}

// Sends the lace to the progress of the last step reached, dropping whatever part of a step the
// finger had added.
void LaceUpScreen::TweenToCurrentStep() {
    if (LacesController* controller = lacesController.Get())
        controller->UpdateAnimator(controller->GetCurrentProgress());
}

void LaceUpScreen::OnBeginDrag() {
    dragging = true;
    TweenToCurrentStep();
}

void LaceUpScreen::OnEndDrag() {
    dragging = false;
    TweenToCurrentStep();
}

void LaceUpScreen::OnPointerEnterTarget(EyeletIndicator* target) {
    // Only the next eyelet laces: a marker still fading out after the lace moved past it also counts
    // as spawned, and lacing must hand back to the level exactly once.
    if (!dragging || completing || target == nullptr || target != nextIndicator.Get()) return;
    if (!target->IsSpawned || target->IsCurrent || target->IsDespawning()) return;
    LacesController* controller = lacesController.Get();
    if (controller == nullptr) return;

    // Lacing comes before moving the markers, because MoveIndicatorsOn asks the controller for the
    // eyelets of the new step.
    controller->LaceUp();
    MoveIndicatorsOn();
    if (controller->HasLacedUp()) {
        // Set before the routine starts, so that another marker entry cannot start a second
        // completion; Load resets it.
        completing = true;
        completeRoutine = StartCoroutine(CR_Complete(completeDelay));
    }
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        sound->PlaySound(std::string(SFX::Lace_Loop_Ding));
}

// The next marker becomes the current one where it stands, and a free marker takes over as next.
// With A current, B next and C free, the result is B current, C next and A fading out; the
// following move reuses A if it has finished, or else creates a marker.
void LaceUpScreen::MoveIndicatorsOn() {
    LacesController* controller = lacesController.Get();
    EyeletIndicator* current = currentIndicator.Get();
    EyeletIndicator* next = nextIndicator.Get();
    if (controller == nullptr || current == nullptr || next == nullptr) return;

    // Equal current and next eyelets mean there is nowhere further to lace, so both markers leave
    // and no new one is taken.
    if (controller->CurrentEyelet() == controller->NextEyelet()) {
        current->Despawn();
        next->SetTrigger(Trig_Current);
        next->Despawn();
        return;
    }
    current->IsCurrent = false;
    currentIndicator = next;
    EyeletIndicator* fresh = TakeFreeIndicator();
    nextIndicator = fresh;
    if (fresh != nullptr) {
        fresh->IsCurrent = false;
        fresh->Spawn();
        PlaceIndicator(*fresh, controller->NextEyelet());
    } else {
        engine::Log::Error("LaceUpScreen :: no marker for the next eyelet");
    }
    // Despawned only now, so it cannot be handed out again as the new next marker.
    current->Despawn();
    next->IsCurrent = true;
    next->SetTrigger(Trig_Current);
}

// Splits the delay around the haptic: a delay of 0.5 waits 0.3, vibrates, then waits another 0.2.
// A delay below 0.3 does not shorten the first wait, and the second is clamped to zero.
engine::Routine LaceUpScreen::CR_Complete(float delay) {
    co_yield engine::Wait::Seconds(CompleteHapticDelay);
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::Success);
    co_yield engine::Wait::Seconds(std::max(delay - CompleteHapticDelay, 0.0f));
    // Emptied before the level is told, so a Load that follows from that call does not try to stop
    // the routine it is running in.
    completeRoutine = {};
    if (Game::LevelManager* level = Game::LevelManager::Instance())
        level->FinishLacing();
    else
        engine::Log::Error("LaceUpScreen :: no LevelManager to finish lacing with");
    DestroyIndicators();
}

// Markers may already be gone, hence the check on each one. Emptying the current and next
// references also keeps Update from driving the lace until new markers are set up.
void LaceUpScreen::DestroyIndicators() {
    for (const auto& indicator : indicators)
        if (EyeletIndicator* marker = indicator.Get()) engine::Object::Destroy(marker->gameObject());
    indicators.clear();
    currentIndicator = nullptr;
    nextIndicator = nullptr;
}

// The return value says whether screenPoint was filled in; lifted is reported separately. No
// touches gives false with lifted set, while a touch that has just ended gives true with lifted
// set. Without an input system both are false, and the drag stays in force.
bool LaceUpScreen::ReadPointer(engine::Vector2& screenPoint, bool& lifted) const {
    lifted = false;
    // Without an input system nothing can be known about the finger, so only the markers end drags.
    if (engine::InputSystem::Current() == nullptr) return false;
    const engine::Input& input = engine::Input::Current();
    // A mouse takes precedence over touches, and its first button being up counts as a lifted
    // finger.
    if (input.MousePresent()) {
        screenPoint = engine::Vector2(input.MousePosition().x, input.MousePosition().y);
        lifted = !input.GetMouseButton(0);
        return true;
    }
    if (input.TouchCount() == 0) {
        lifted = true;
        return false;
    }
    // Follows the first touch in the list; further fingers are ignored.
    const engine::Touch& touch = input.GetTouch(0);
    screenPoint = engine::Vector2(touch.position.x, touch.position.y);
    lifted = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    return true;
}

void LaceUpScreen::OnDisable() {
    UIScreen::OnDisable();
    if (dragging) OnEndDrag();
}

void LaceUpScreen::Update() {
    if (!dragging) return;
    engine::Vector2 screenPoint;
    bool lifted = false;
    const bool touched = ReadPointer(screenPoint, lifted);
    // Tested before the markers and the controller, so a lift ends the drag even if one of those
    // is missing.
    if (lifted) {
        // The marker that began the drag may have been despawned since, so its end-drag can be lost.
        OnEndDrag();
        return;
    }
    EyeletIndicator* current = currentIndicator.Get();
    EyeletIndicator* next = nextIndicator.Get();
    LacesController* controller = lacesController.Get();
    if (!touched || current == nullptr || next == nullptr || controller == nullptr) return;

    const engine::Vector2 p = ScreenToRectNow(screenPoint);
    controller->UpdateAnimator(DragProgress(p, current->TargetPos, next->TargetPos,
                                            controller->CurrentEyeletOrder(), controller->NumEyelets()));
    // Runs on each frame of the drag; the tutorial ignores the calls after the first.
    if (UI::LacingTutorialController* tutorial = lacingTutorial.Get()) tutorial->LacesTouched();
}

} // namespace Vantorra
