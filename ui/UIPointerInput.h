#pragma once
// Hands this frame's touches (the mouse arrives as a touch too) to the current event system, so the
// interface's buttons take presses. It runs in the Input stage after the hooks registered before it
// (the application's input pump and the autoplay drivers), so injected touches reach the buttons the
// same frame.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantorra::UI {

class UIPointerInput : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Feeds the current input snapshot's touches to the current event system; nothing without one.
    static void FeedTouches();

private:
    engine::EventToken hook = 0;
    bool hooked = false;
};

} // namespace Vantorra::UI
