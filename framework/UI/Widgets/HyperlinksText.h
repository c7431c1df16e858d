#pragma once
// Opens the link of a rich-text label that a click lands on: <link="example.org/help">help</link>
// opens "http://example.org/help" in the browser. The id is escaped before it becomes an address,
// so it cannot add a second address or break out of the link.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

#include <string>

class HyperlinksText : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> textMessage;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    /// The address a link id opens.
    static std::string AddressFor(const std::string& linkId);
};
