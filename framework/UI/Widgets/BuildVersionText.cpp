/*
 * Fills the text label on its own object with the application version once, at Start.
 */
#include "framework/UI/Widgets/BuildVersionText.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestrion::Utils {

std::string BuildVersionText::Format(const std::string& format, const std::string& version) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        // Near the end of the string compare sees fewer than three characters and cannot match, so
        // nothing is read out of range. Inserted text is not scanned again, so a "{0}" inside the
        // version stays literal.
        if (format.compare(i, 3, "{0}") == 0) {
            out += version;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void BuildVersionText::Start() {
    auto* label = gameObject()->GetComponent<engine::Text>();
    if (label == nullptr) return;
    label->SetSupportRichText(RichText());
    label->SetText(Format(displayFormat, engine::Application::version()));
}

} // namespace Kestrion::Utils
