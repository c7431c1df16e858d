/*
 * Builds a feedback mail link from the game library's constants and the application version, and
 * opens it when the player asks. MailLink fills in the subject and passes it through
 * EscapeSubject, so the link can be built without a screen.
 */
#include "ui/GameCompleteScreen.h"

#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/text/Format.h"

#include <exception>

namespace Vantorra::UI {

std::string GameCompleteScreen::EscapeSubject(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string form;
    for (const char c : text) {
        // The cast matters for bytes above 127, which may be negative as char and would index
        // outside Hex. The UTF-8 bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                          byte == '-' || byte == '_' || byte == '.' || byte == '*';
        if (kept) {
            form += c;
        } else if (byte == ' ') {
            form += '+';
        } else {
            form += '%';
            form += Hex[byte >> 4];
            form += Hex[byte & 0x0F];
        }
    }
    std::string out;
    for (const char c : form) {
        // A plus in the input is already "%2B" by now, so each one left stands for a blank: "A+B
        // c" becomes "A%2BB+c", then "A%2BB%20c".
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string GameCompleteScreen::MailLink(const std::string& address, const std::string& subjectFormat,
                                         const std::string& version) {
    std::string subject;
    try {
        subject = engine::Format(subjectFormat, version);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("GameCompleteScreen: the mail subject is not a valid format (") + e.what() +
                             "); it is sent as it stands");
        subject = subjectFormat;
    }
    // Escaping comes after formatting, so characters brought in by the version are covered too.
    return "mailto:" + address + "?subject=" + EscapeSubject(subject);
}

void GameCompleteScreen::OnPressOpenEmail() {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::GameLibrary* library = content ? content->GameLibrary() : nullptr;
    if (library == nullptr) {
        engine::Log::Error("GameCompleteScreen: no game library; the feedback mail is not opened");
        return;
    }
    const auto& constants = library->GetConstants();
    // The scheme is allowed before Open is called with a link that uses it.
    engine::UrlOpener::AllowScheme("mailto");
    engine::UrlOpener::Open(MailLink(constants.supportEmail, constants.supportEmailSubject, engine::Application::version()));
}

void GameCompleteScreen::OnPressClose() {
    CloseSelf();
}

} // namespace Vantorra::UI
