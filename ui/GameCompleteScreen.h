#pragma once
// Shown once every design of every shoe is done: a thank-you card with a feedback mail link and a
// close button. Opens on top of the store.

#include "framework/UI/UIView.h"

#include <string>
#include <string_view>

namespace Vantorra::UI {

class GameCompleteScreen : public Kestrion::UI::UIScreen<> {
public:
    bool OpenOnTopDefault() const override { return true; }

    /// Feedback button: opens MailLink() through the URL opener (mailto is allowed for it).
    void OnPressOpenEmail();
    /// Close button.
    void OnPressClose();

    /// "mailto:<address>?subject=<subject>" where the subject is `subjectFormat` with {0} the version,
    /// escaped so a blank reads "%20" and never "+". A subject format whose braces are not a valid
    /// pattern is used as it stands (logged) rather than failing the link.
    static std::string MailLink(const std::string& address, const std::string& subjectFormat, const std::string& version);
    /// Form-style escaping (letters, digits and "-_.*" kept, a blank as "+", everything else as
    /// upper-case "%XX" bytes) with every "+" then written "%20".
    static std::string EscapeSubject(std::string_view text);
};

} // namespace Vantorra::UI
