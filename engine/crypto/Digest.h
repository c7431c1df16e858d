#pragma once

#include "engine/crypto/Bytes.h"

#include <string>
#include <string_view>

namespace engine {

/// One-shot message digests. These are for identifiers and obfuscated keys, not for passwords or
/// anything that must resist collisions (both algorithms are broken for that).
class Digest {
public:
    /// SHA-1 of `data`: 20 bytes.
    static Bytes Sha1(std::span<const std::uint8_t> data);
    /// SHA-1 of the raw bytes of `text`: 20 bytes.
    static Bytes Sha1(std::string_view text) { return Sha1(AsBytes(text)); }
    /// SHA-1 of the raw bytes of `text` as 40 lowercase hexadecimal digits.
    static std::string Sha1Hex(std::string_view text);

    /// MD5 of `data`: 16 bytes.
    static Bytes Md5(std::span<const std::uint8_t> data);
    /// MD5 of the raw bytes of `text`: 16 bytes.
    static Bytes Md5(std::string_view text) { return Md5(AsBytes(text)); }
    /// MD5 of the raw bytes of `text` as 32 lowercase hexadecimal digits.
    static std::string Md5Hex(std::string_view text);
};

} // namespace engine
