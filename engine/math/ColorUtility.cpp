/*
 * Converts colours to and from HTML-style text, using Color32 as the middle step in both
 * directions. Parsing takes one of two paths: a leading '#' selects the hex parser, and other text
 * is lower-cased and looked up in a table of names. Formatting converts to bytes first and then
 * prints two hex digits for each.
 */
#include "engine/math/ColorUtility.h"

#include "engine/math/Color32.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

namespace {

// Returns -1 for a character that is not a hex digit, which ParseHex uses to reject the whole
// string.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names must be stored in lower case, because the lookup lower-cases only the input.
struct NamedColor {
    const char* name;
    Color32 value;
};

// The basic HTML names designers type in data files.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

// Takes the digits without the '#'. `out` is written only once the length and every digit have
// passed, so a failed parse leaves it untouched.
bool ParseHex(std::string_view digits, Color32& out) {
    std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    std::array<int, 8> nibbles{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        nibbles[i] = HexValue(digits[i]);
        if (nibbles[i] < 0) return false;
    }
    // Long form joins two digits, so "A0" is 10 * 16 + 0 = 160. Short form repeats one digit,
    // which equals multiplying by 17: 'F' gives 255 and '8' gives 136, the same as "88".
    auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(nibbles[i] * 16 + nibbles[i + 1]); };
    auto shortAt = [&](std::size_t i) { return static_cast<std::uint8_t>(nibbles[i] * 17); };
    switch (digits.size()) {
    case 3:
        out = {shortAt(0), shortAt(1), shortAt(2), 255};
        return true;
    case 4:
        out = {shortAt(0), shortAt(1), shortAt(2), shortAt(3)};
        return true;
    case 6:
        out = {byteAt(0), byteAt(2), byteAt(4), 255};
        return true;
    case 8:
        out = {byteAt(0), byteAt(2), byteAt(4), byteAt(6)};
        return true;
    default:
        return false;
    }
}

std::string Hex(std::initializer_list<std::uint8_t> bytes) {
    std::string out;
    // Two digits and the terminating null.
    char buffer[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(buffer, sizeof(buffer), "%02X", static_cast<unsigned>(b));
        out += buffer;
    }
    return out;
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, Color& color) {
    Color32 parsed;
    bool ok = false;
    if (!htmlString.empty() && htmlString.front() == '#') {
        ok = ParseHex(htmlString.substr(1), parsed);
    } else {
        std::string lower;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char can hold for non-ASCII text.
        for (char c : htmlString)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const NamedColor& named : kNamedColors) {
            // Compares the full text, so surrounding spaces make the name unknown.
            if (lower == named.name) {
                parsed = named.value;
                ok = true;
                break;
            }
        }
    }
    // `color` is assigned on both outcomes, so a caller's earlier value never survives a failed
    // parse.
    color = ok ? static_cast<Color>(parsed) : Color::clear();
    return ok;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    // The conversion clamps and rounds, so an HDR channel of 2 prints as FF and 0.5 becomes 127.5,
    // then 128, printed as 80.
    Color32 c(color);
    return Hex({c.r, c.g, c.b});
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    Color32 c(color);
    return Hex({c.r, c.g, c.b, c.a});
}

} // namespace engine
