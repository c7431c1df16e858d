/*
 * Binds the hub to this class's event set and main-camera ray casts.
 */
#include "framework/Gestures/GestureManager.h"

GestureManager::GestureManager() : GestureHub(Events(), CameraChoice::EngineMainCamera) {
    (void)defaultHandlersInstalled;
}
