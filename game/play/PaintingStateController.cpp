/*
 * Merges two overlapping gestures, long press and pan, into a single on/off control of the brush.
 * Gesture handlers update isPanning and then call TakeControl or ReleaseControl, which act only
 * when isControlling changes. The brush therefore sees one ToggleControl(true) and one
 * ToggleControl(false) however the gestures overlap.
 */
#include "game/play/PaintingStateController.h"

#include "game/play/PaintManager.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/ShoeGestureManager.h"

namespace Vantorra::Game {

using Managers::ShoeGestureManager;

void PaintingStateController::OnEnable() {
    subscriptions.clear();
    subscriptions.emplace_back(ShoeGestureManager::OnLongPress,
                               [this](engine::Vector2 location) { HandleLongPress(location); });
    subscriptions.emplace_back(ShoeGestureManager::OnPressComplete, [this] { HandlePressComplete(); });
    subscriptions.emplace_back(ShoeGestureManager::OnPan, [this](engine::PanGestureRecognizer&) { HandlePan(); });
    subscriptions.emplace_back(ShoeGestureManager::OnPanComplete,
                               [this](engine::PanGestureRecognizer&) { HandlePanComplete(); });
}

void PaintingStateController::OnDisable() {
    subscriptions.clear();
    // The end of this press or pan will never reach us now.
    isPanning = false;
    ReleaseControl();
}

void PaintingStateController::HandleLongPress(engine::Vector2) { TakeControl(); }

void PaintingStateController::HandlePan() {
    isPanning = true;
    TakeControl();
}

void PaintingStateController::HandlePressComplete() {
    // When a long press turns into a pan, the press may complete first. Control then stays on here
    // and HandlePanComplete gives it back.
    if (!isPanning) ReleaseControl();
}

void PaintingStateController::HandlePanComplete() {
    isPanning = false;
    ReleaseControl();
}

void PaintingStateController::TakeControl() {
    // Pan updates arrive repeatedly during one drag, so the later ones must stop here.
    if (isControlling) return;
    if (PaintManager* palette = paintManager.Get())
        if (SelfCenteredBrush* brush = palette->Brush()) brush->ToggleControl(true);
    // Set even when no brush was found, so the flag follows the gesture and not the brush.
    isControlling = true;
}

void PaintingStateController::ReleaseControl() {
    if (!isControlling) return;
    if (PaintManager* palette = paintManager.Get())
        if (SelfCenteredBrush* brush = palette->Brush()) brush->ToggleControl(false);
    isControlling = false;
}

} // namespace Vantorra::Game
