#pragma once
// The compact JSON value text of saved documents. Saves of every version of the game must stay the
// same text (single-precision floats in shortest form with ".0" on whole values, ISO dates with their
// kind), which a general JSON library does not write, so values are appended to the text here.

#include "engine/text/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

class SaveJsonText {
public:
    SaveJsonText() = delete;

    /// Appends `text` as a quoted JSON string: quote, backslash, control characters, U+0085, U+2028
    /// and U+2029 escaped (lowercase \u00xx form where there is no short form), other UTF-8 as it is.
    /// Bytes that are not valid UTF-8 become U+FFFD, so the document always parses back.
    static void AppendString(std::string& out, std::string_view text);
    /// Appends the shortest round-trip text of `value` ("100.0", "0.1"); NaN and the infinities as
    /// the quoted strings "NaN", "Infinity", "-Infinity".
    static void AppendFloat(std::string& out, float value);
    /// The same for double precision.
    static void AppendDouble(std::string& out, double value);
    /// Appends a signed integer in plain invariant digits.
    static void AppendInteger(std::string& out, std::int64_t value);
    /// Appends an unsigned integer in plain invariant digits.
    static void AppendUnsigned(std::string& out, std::uint64_t value);
    /// Appends "true" or "false".
    static void AppendBool(std::string& out, bool value);
    /// Appends the quoted ISO 8601 text of `value` with its kind's zone ("Z", "+02:00" or nothing).
    static void AppendDate(std::string& out, const engine::DateTime& value);
    /// Appends null.
    static void AppendNull(std::string& out) { out += "null"; }
};
