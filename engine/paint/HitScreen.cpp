/*
 * Casts a camera ray through the held pointer every frame, touch taking precedence over the mouse,
 * and ends the stroke once nothing is held.
 */
#include "engine/paint/HitScreen.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

int HitScreen::HitAt(float x, float y) {
    Camera* cam = camera ? camera.Get() : Camera::main();
    if (!cam) return 0;
    return PaintAlong(cam->ScreenPointToRay(Vector3(x, y + touchOffset, 0.0f)), maxDistance);
}

void HitScreen::Update() {
    const Input& input = Input::Current();
    // While touches exist the mouse is not consulted, so a lifted first finger ends the stroke.
    if (input.TouchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            HitAt(touch.position.x, touch.position.y);
            return;
        }
    } else if (input.GetMouseButton(0)) {
        const TouchPoint pointer = input.MousePosition();
        HitAt(pointer.x, pointer.y);
        return;
    }
    BreakStroke();
}

} // namespace engine
