/*
 * Renders templates in one left-to-right pass, matching placeholders to values by position and
 * ignoring their names; escaping is the inverse for literal text.
 */
#include "framework/Logging/MessageTemplate.h"

namespace Kestrion::Logging {

// Inserted values are not scanned again, so braces inside them stay as they are. With the value 7,
// "{{{A}}}" becomes "{7}".
std::string RenderTemplate(std::string_view text, const LogValues& values) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        const std::size_t reopen = text.find('{', i + 1);
        // Unclosed, reopened or empty braces are literal: in "{a{b}" only "{b}" takes a value.
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close) ||
            close == i + 1) {
            out += c;
            continue;
        }
        if (next < values.size()) {
            out += values[next++];
        } else {
            // With the single value x, "{A} {B}" becomes "x {B}".
            out.append(text.substr(i, close - i + 1));
        }
        i = close;
    }
    return out;
}

std::string EscapeTemplate(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

} // namespace Kestrion::Logging
