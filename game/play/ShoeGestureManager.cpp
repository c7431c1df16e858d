/*
 * Ties the gesture hub to this class's own events and supplies the camera rig's current camera.
 */
#include "game/play/ShoeGestureManager.h"

#include "game/play/CameraManager.h"

namespace Vantorra::Managers {

ShoeGestureManager::ShoeGestureManager() : GestureHub(Events(), CameraChoice::CameraRig) {
    (void)defaultHandlersInstalled;
}

engine::Camera* ShoeGestureManager::RigCamera(bool& found) const {
    const CameraManager* rig = CameraManager::Instance();
    // Tells a missing rig from a rig without a camera yet, since both return null.
    found = rig != nullptr;
    return rig ? rig->CurrentMainCamera() : nullptr;
}

} // namespace Vantorra::Managers
