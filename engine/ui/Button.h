#pragma once
// A Selectable that runs onClick when clicked (pressed and released over it without a drag) while
// active and interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    /// Listeners run in the order added, in the Input stage (inside the EventSystem's dispatch).
    ButtonClickedEvent onClick;

    /// Clicks the button from code: invokes onClick when active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
