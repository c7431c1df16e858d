/*
 * Maps a click position on a label to a link id, then the id to an address, and hands that to the
 * URL opener.
 */
#include "framework/UI/Widgets/HyperlinksText.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLinks.h"

std::string HyperlinksText::AddressFor(const std::string& linkId) {
    return "http://" + engine::TextLinks::EscapeLinkId(linkId);
}

void HyperlinksText::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Text* label = textMessage.Get();
    if (label == nullptr) return;
    const std::string id = engine::TextLinks::LinkIdAt(*label, eventData.position, eventData.pressEventCamera());
    // No id under the click means nothing to log or open.
    if (id.empty()) return;
    engine::Log::Info("Open link " + id);
    engine::UrlOpener::Open(AddressFor(id));
}
