/*
 * Starts a timer on press and polls it each frame; didHoldEvent carries the outcome to the
 * release, which picks whether to tap.
 */
#include "framework/UI/Widgets/HoldOrTapButton.h"

#include "engine/core/Time.h"

void HoldOrTapButton::OnEnable() {
    holding = false;
    pressTimed = false;
    pointerDownTime = -1.0f;
}

void HoldOrTapButton::OnPointerDown(engine::PointerEventData&) {
    didHoldEvent = false;
    holding = true;
    pressTimed = true;
    pointerDownTime = engine::Time::time();
}

void HoldOrTapButton::Update() {
    // With the default 5.0, a press at 10.0 fires on the first frame past 15.0.
    if (!pressTimed || engine::Time::time() - pointerDownTime <= holdTimeRequired) return;
    pressTimed = false;
    pointerDownTime = -1.0f;
    onHold.Invoke();
    didHoldEvent = true;
}

void HoldOrTapButton::OnPointerUp(engine::PointerEventData&) {
    holding = false;
    if (!didHoldEvent) onTap.Invoke();
    pressTimed = false;
    pointerDownTime = -1.0f;
}
