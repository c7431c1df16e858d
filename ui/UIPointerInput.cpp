/*
 * Hooks the engine's input stage while enabled and passes each touch to the current event system
 * as a pointer.
 */
#include "ui/UIPointerInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Vantorra::UI {

void UIPointerInput::OnEnable() {
    // A second hook would overwrite the first one's token, leaving the first impossible to remove.
    if (hooked) return;
    if (engine::Engine* current = engine::Engine::Current()) {
        hook = current->AddStageHook(engine::FrameStage::Input, [](float) { FeedTouches(); });
        hooked = true;
    }
}

void UIPointerInput::OnDisable() {
    if (!hooked) return;
    if (engine::Engine* current = engine::Engine::Current()) current->RemoveStageHook(engine::FrameStage::Input, hook);
    hooked = false;
}

void UIPointerInput::FeedTouches() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return;
    for (const engine::Touch& touch : engine::Input::Current().Touches()) {
        const engine::Vector2 position(touch.position.x, touch.position.y);
        const bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // An ended or cancelled touch is first passed on as not pressed, so the release is
        // processed before the pointer is removed.
        events->ProcessPointer(touch.fingerId, position, !ended);
        if (ended) events->RemovePointer(touch.fingerId);
    }
}

} // namespace Vantorra::UI
