#include "game/play/ShoeGestureManager.h"

#include "game/play/CameraManager.h"

namespace Vantorra::Managers {

Kestrion::Gestures::GestureEvents ShoeGestureManager::Events() {
    return {&OnTap,           &OnColliderTapped, &OnColliderTapped2D, &OnLongPress, &OnColliderPressed,
            &OnPressComplete, &OnRotate,         &OnSwipe,            &OnPan,       &OnPanComplete,
            &OnPinch,         &OnPinchCompelte,  &OnDoubleTap};
}

ShoeGestureManager::ShoeGestureManager() : GestureHub(Events(), CameraChoice::CameraRig) {
    (void)defaultHandlersInstalled;
}

engine::Camera* ShoeGestureManager::RigCamera(bool& found) const {
    const CameraManager* rig = CameraManager::Instance();
    found = rig != nullptr;
    return rig ? rig->CurrentMainCamera() : nullptr;
}

} // namespace Vantorra::Managers
