/*
 * Decides whether text fits one input type and drives the valid or invalid look of a field.
 * GetValidity reads the field, Matches picks the check, and the result is stored in isValid and
 * shown through the label colour and error image. The phone and postcode checks walk a small
 * copyable cursor, Scan, while the e-mail check decodes to code points and examines the parts
 * around the last '@'. OnEnable and OnDisable pair the listener that clears the look on selection.
 */
#include "framework/UI/Widgets/InputValidatorHelper.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

#include <cstring>

namespace {

// A cursor over the text; every helper consumes on success and leaves the position alone otherwise.
struct Scan {
    std::string_view s;
    std::size_t i = 0;
    bool End() const { return i == s.size(); }
    bool Digit() {
        if (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            return true;
        }
        return false;
    }
    bool Digits(int n) {
        // A failure part-way rewinds to here, so "123x" read with n = 4 leaves the cursor on the
        // '1'.
        const std::size_t start = i;
        for (int k = 0; k < n; ++k) {
            if (!Digit()) {
                i = start;
                return false;
            }
        }
        return true;
    }
    bool DigitIn(char lo, char hi) {
        if (i < s.size() && s[i] >= lo && s[i] <= hi) {
            ++i;
            return true;
        }
        return false;
    }
    bool Lit(std::string_view text) {
        // The cursor never passes the end of s, which substr needs: beyond it substr throws, while
        // at the end it yields an empty view.
        if (s.substr(i, text.size()) == text) {
            i += text.size();
            return true;
        }
        return false;
    }
    // Dashes and spaces separate digit groups.
    bool Separator() {
        if (i < s.size() && (s[i] == '-' || s[i] == ' ')) {
            ++i;
            return true;
        }
        return false;
    }
};

// Digits after the prefix: eight digits, three groups of three each led by a separator, or two groups
// of four each led by an optional separator; then the end of the text.
bool SubscriberNumber(Scan scan) {
    {
        // Scan is passed by value and copied again for each form, so a failed try cannot shift the
        // start of the next.
        Scan a = scan;
        if (a.Digits(8) && a.End()) return true;
    }
    {
        Scan b = scan;
        bool ok = true;
        for (int g = 0; g < 3 && ok; ++g) ok = b.Separator() && b.Digits(3);
        if (ok && b.End()) return true;
    }
    {
        Scan c = scan;
        bool ok = true;
        for (int g = 0; g < 2 && ok; ++g) {
            c.Separator();
            ok = c.Digits(4);
        }
        if (ok && c.End()) return true;
    }
    return false;
}

bool MobileForm(std::string_view text) {
    // "+61" and an optional digit 1-9.
    {
        Scan s{text};
        if (s.Lit("+61")) {
            // The digit is taken on a copy because the plain form must start right after "+61":
            // "+61412345678" passes here with 4 and then eight digits, "+61 412 345 678" passes
            // below as three groups.
            Scan withDigit = s;
            if (withDigit.DigitIn('1', '9') && SubscriberNumber(withDigit)) return true;
            if (SubscriberNumber(s)) return true;
        }
    }
    // "0" and a digit 1-9, optionally as "(0)d" or "(0d)".
    for (const char* open : {"0", "(0)", "(0"}) {
        Scan s{text};
        if (!s.Lit(open) || !s.DigitIn('1', '9')) continue;
        // Only the "(0" form still owes its bracket after the digit, as in "(04)12345678";
        // "(0)412345678" closed it before.
        if (std::strcmp(open, "(0") == 0 && !s.Lit(")")) continue;
        if (SubscriberNumber(s)) return true;
    }
    return false;
}

bool ServiceNumber(std::string_view text) {
    Scan s{text};
    if (!s.Lit("1")) return false;
    s.Separator();
    Scan prefixed = s;
    bool found = false;
    for (const char* code : {"300", "800", "900", "902"}) {
        Scan t = s;
        if (t.Lit(code)) {
            prefixed = t;
            found = true;
            break;
        }
    }
    // Any other 3 plus two digits also counts as a prefix: "1345 678 901" reads as 1, 345, then
    // two groups of three.
    if (!found) {
        Scan t = s;
        if (!t.Lit("3") || !t.Digits(2)) return false;
        prefixed = t;
    }
    prefixed.Separator();
    {
        Scan a = prefixed;
        if (a.Digits(6) && a.End()) return true;
    }
    Scan b = prefixed;
    return b.Digits(3) && b.Separator() && b.Digits(3) && b.End();
}

bool ShortNumber(std::string_view text) {
    {
        Scan s{text};
        // Six digits with an optional break after the third: "131234" or "131 234"; "13 12 34"
        // stops at the space and falls to the last form.
        if (s.Lit("13") && s.Digit()) {
            s.Separator();
            if (s.Digits(3) && s.End()) return true;
        }
    }
    Scan s{text};
    return s.Lit("13") && s.Separator() && s.Digits(2) && s.Separator() && s.Digits(2) && s.End();
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
// The non-ASCII ranges an address may use (no surrogates, no non-characters).
bool IsWide(char32_t c) {
    return (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}
bool IsAtomChar(char32_t c) {
    // strchr also matches the terminating zero, so without the c != 0 test a NUL character would
    // pass as an atom character.
    return IsAsciiLetter(c) || IsAsciiDigit(c) || IsWide(c) ||
           (c < 0x80 && c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", static_cast<int>(c)) != nullptr);
}

bool DotAtom(const std::u32string& local) {
    if (local.empty() || local.front() == '.' || local.back() == '.') return false;
    for (std::size_t k = 0; k < local.size(); ++k) {
        const char32_t c = local[k];
        if (c == '.') {
            if (local[k - 1] == '.') return false;
            continue;
        }
        if (!IsAtomChar(c)) return false;
    }
    return true;
}

bool QuotedLocal(const std::u32string& local) {
    // The size test stops a lone quote from serving as both the opening and the closing one.
    if (local.size() < 2 || local.front() != '"' || local.back() != '"') return false;
    for (std::size_t k = 1; k + 1 < local.size(); ++k) {
        const char32_t c = local[k];
        if (c == '\\') {
            // An escape needs a character before the closing quote: in the four characters "a\"
            // the backslash at k = 2 would escape the closing quote itself, so the text is
            // refused.
            if (k + 2 >= local.size()) return false;
            const char32_t next = local[++k];
            if (!((next >= 0x01 && next <= 0x7F && next != 0x0A) || IsWide(next))) return false;
            continue;
        }
        const bool printable = c == 0x21 || (c >= 0x23 && c <= 0x5B) || (c >= 0x5D && c <= 0x7E) || IsWide(c);
        const bool controlOk = (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
        const bool space = c == ' ' || c == '\t';
        if (!printable && !controlOk && !space) return false;
    }
    return true;
}

// A domain label: alphanumeric (or wide) at both ends, '-', '.', '_' or '~' allowed inside.
bool Label(const std::u32string& label, bool topLevel) {
    if (label.empty()) return false;
    // The last label may not start or end with a digit, so "example.123" fails while "123.example"
    // passes.
    auto endOk = [topLevel](char32_t c) { return IsAsciiLetter(c) || IsWide(c) || (!topLevel && IsAsciiDigit(c)); };
    if (!endOk(label.front()) || !endOk(label.back())) return false;
    for (const char32_t c : label) {
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || IsWide(c) || c == '-' || c == '_' || c == '~')) return false;
    }
    return true;
}

} // namespace

bool InputValidatorHelper::IsPostcode(std::string_view text) {
    if (text.size() != 4) return false;
    Scan s{text};
    return s.DigitIn('2', '7') && s.Digits(3) && s.End();
}

bool InputValidatorHelper::IsMobilePhone(std::string_view text) {
    return text.size() <= MaxPhoneLength && MobileForm(text);
}

bool InputValidatorHelper::IsAUPhone(std::string_view text) {
    return text.size() <= MaxPhoneLength && (MobileForm(text) || ServiceNumber(text) || ShortNumber(text));
}

bool InputValidatorHelper::IsEmail(std::string_view text) {
    if (text.empty() || text.size() > MaxEmailLength) return false;
    const std::u32string chars = engine::TextGenerator::DecodeUtf8(text);
    if (chars.find(0xFFFD) != std::u32string::npos) return false;
    // The last '@' splits the address, so a quoted local part may hold one itself, as in
    // "a@b"@example.org.
    const std::size_t at = chars.rfind('@');
    if (at == std::u32string::npos || at == 0) return false;
    const std::u32string local = chars.substr(0, at);
    std::u32string domain = chars.substr(at + 1);
    if (!DotAtom(local) && !QuotedLocal(local)) return false;
    // One trailing dot is dropped; a second would leave an empty last label, which Label refuses.
    if (!domain.empty() && domain.back() == '.') domain.pop_back();
    std::vector<std::u32string> labels;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = domain.find('.', start);
        labels.push_back(domain.substr(start, dot == std::u32string::npos ? std::u32string::npos : dot - start));
        if (dot == std::u32string::npos) break;
        start = dot + 1;
    }
    // At least one dot is required, so user@localhost fails; an empty domain gives a single empty
    // label and also ends here.
    if (labels.size() < 2) return false;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (!Label(labels[k], k + 1 == labels.size())) return false;
    }
    return true;
}

bool InputValidatorHelper::Matches(InputType type, std::string_view text) {
    switch (type) {
    case InputType::Email:
        return IsEmail(text);
    case InputType::AUPhone:
        return IsAUPhone(text);
    case InputType::Postcode:
        return IsPostcode(text);
    case InputType::MobilePhone:
        return IsMobilePhone(text);
    }
    return false;
}

void InputValidatorHelper::OnEnable() {
    SetValid();
    if (engine::InputField* field = inputField.Get()) {
        // The listener captures this, so OnDisable has to remove it with the same token.
        selectToken = field->onSelect.AddListener([this](const std::string& text) { SetValid(text); });
        listening = true;
    }
}

void InputValidatorHelper::OnDisable() {
    if (listening) {
        if (engine::InputField* field = inputField.Get()) field->onSelect.RemoveListener(selectToken);
    }
    listening = false;
}

void InputValidatorHelper::SetValid(const std::string&) {
    if (engine::GameObject* image = invalidImage.Get()) image->SetActive(false);
    if (engine::InputField* field = inputField.Get()) {
        if (engine::Text* label = field->textComponent.Get()) label->SetColor(validTextColor);
    }
}

bool InputValidatorHelper::GetValidity() {
    engine::InputField* field = inputField.Get();
    const std::string text = field ? field->text() : std::string();
    // Blank text returns before isValid is written, so IsValid() keeps reporting the previous
    // check.
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return false;
    // The text goes in untrimmed, so a postcode with a trailing space fails on length.
    isValid = Matches(inputType, text);
    if (isValid) {
        SetValid(text);
        return true;
    }
    if (engine::GameObject* image = invalidImage.Get()) image->SetActive(true);
    if (field != nullptr) {
        if (engine::Text* label = field->textComponent.Get()) label->SetColor(invalidTextColor);
    }
    return false;
}
