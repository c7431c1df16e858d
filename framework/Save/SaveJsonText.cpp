#include "framework/Save/SaveJsonText.h"

#include "engine/text/ValueText.h"

#include <cmath>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned codePoint) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHexDigits[(codePoint >> shift) & 0xF];
}

// Length of the valid UTF-8 sequence starting at `text[index]`, or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF count as invalid).
std::size_t ValidSequenceLength(std::string_view text, std::size_t index, unsigned& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(index);
    std::size_t length = 0;
    unsigned minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (index + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(index + i);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

} // namespace

void SaveJsonText::AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\b':
            out += "\\b";
            ++i;
            continue;
        case '\f':
            out += "\\f";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        default:
            break;
        }
        unsigned codePoint = 0;
        const std::size_t length = ValidSequenceLength(text, i, codePoint);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (codePoint < 0x20 || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029) {
            AppendUnicodeEscape(out, codePoint);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

void SaveJsonText::AppendFloat(std::string& out, float value) {
    if (std::isfinite(value)) {
        out += engine::FormatFloat(value);
    } else {
        out += '"';
        out += engine::FormatFloat(value);
        out += '"';
    }
}

void SaveJsonText::AppendDouble(std::string& out, double value) {
    if (std::isfinite(value)) {
        out += engine::FormatDouble(value);
    } else {
        out += '"';
        out += engine::FormatDouble(value);
        out += '"';
    }
}

void SaveJsonText::AppendInteger(std::string& out, std::int64_t value) {
    out += std::to_string(value);
}

void SaveJsonText::AppendUnsigned(std::string& out, std::uint64_t value) {
    out += std::to_string(value);
}

void SaveJsonText::AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void SaveJsonText::AppendDate(std::string& out, const engine::DateTime& value) {
    out += '"';
    out += engine::FormatDate(value);
    out += '"';
}
