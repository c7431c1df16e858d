#pragma once
// Tells a tap from a hold: a press held for holdTimeRequired seconds raises onHold (once, while
// still held) and its release raises nothing; a shorter press raises onTap on release. Game time is
// used; a press at time 0 counts like any other.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

class HoldOrTapButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    float holdTimeRequired = 5.0f;
    engine::UIEvent<> onTap;
    engine::UIEvent<> onHold;

    bool IsHoldingDown() const { return holding; }

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool holding = false;
    bool pressTimed = false; // a press is being timed (the hold has not fired yet)
    float pointerDownTime = -1.0f;
    bool didHoldEvent = false;
};
