#pragma once

#include "engine/crypto/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Standard Base64 (alphabet A-Z a-z 0-9 + /, '=' padding to a multiple of four characters).
class Base64 {
public:
    /// Padded Base64 text of `bytes`; empty input gives the empty text.
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// Padded Base64 text of the raw bytes of `text`.
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }

    /// Bytes of padded Base64 `text`, or nothing when it is not such text: a length that is not a
    /// multiple of four, a character outside the alphabet (whitespace included), or '=' anywhere but
    /// in the last one or two places. The empty text decodes to no bytes.
    static std::optional<Bytes> Decode(std::string_view text);
};

} // namespace engine
