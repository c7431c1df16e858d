/*
 * Runs the reference zoom as one timed routine and reports changes through an event; the stored
 * handle doubles as the zoomed flag.
 */
#include "ui/ReferenceDesignImage.h"

#include "ui/UICameraRect.h"

#include "game/play/HapticManager.h"
#include "game/play/ShoeGestureManager.h"

#include "engine/ui/RectTransform.h"

namespace Vantorra::UI {

void ReferenceDesignImage::OnEnable() {
    longPress = engine::Subscription(Managers::ShoeGestureManager::OnLongPress,
                                     [this](engine::Vector2 position) { OnLongPress(position); });
}

void ReferenceDesignImage::OnDisable() {
    longPress = engine::Subscription();
    // Routines of a disabled behaviour stop; the zoom they would have ended is forgotten with them.
    referenceZoomCR.reset();
}

void ReferenceDesignImage::StopZoomRoutine() {
    if (referenceZoomCR) StopCoroutine(*referenceZoomCR);
    referenceZoomCR.reset();
}

void ReferenceDesignImage::OnPressShoeReference() {
    if (referenceZoomCR) {
        // Both raises in this method come before the handle changes, so a listener must go by the
        // event's value, not by IsZoomed.
        OnReferenceZoomStateChanged.Raise(false);
        StopZoomRoutine();
        return;
    }
    if (auto* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::MediumImpact);
    OnReferenceZoomStateChanged.Raise(true);
    referenceZoomCR = StartCoroutine(CR_ZoomOut());
}

void ReferenceDesignImage::OnLongPress(engine::Vector2 position) {
    // With no zoomRect set, every long press counts as outside.
    if (engine::RectTransform* area = zoomRect.Get(); area != nullptr && UICameraRect::Contains(*area, position))
        return;
    StopZoomRoutine();
    // Raised even when no zoom was running, so listeners must accept a repeated false.
    OnReferenceZoomStateChanged.Raise(false);
}

engine::Routine ReferenceDesignImage::CR_ZoomOut() {
    co_yield engine::Wait::Seconds(Zoom_Out_Wait_Time);
    // The routine is about to end by itself, so the handle is just dropped, and listeners already
    // read IsZoomed as false.
    referenceZoomCR.reset();
    OnReferenceZoomStateChanged.Raise(false);
}

} // namespace Vantorra::UI
