#include "framework/Gestures/GestureManager.h"

Kestrion::Gestures::GestureEvents GestureManager::Events() {
    return {&OnTap,           &OnColliderTapped, &OnColliderTapped2D, &OnLongPress, &OnColliderPressed,
            &OnPressComplete, &OnRotate,         &OnSwipe,            &OnPan,       &OnPanComplete,
            &OnPinch,         &OnPinchCompelte,  &OnDoubleTap};
}

GestureManager::GestureManager() : GestureHub(Events(), CameraChoice::EngineMainCamera) {
    (void)defaultHandlersInstalled;
}
