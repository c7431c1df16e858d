#pragma once

#include "engine/crypto/Bytes.h"

#include <string>
#include <string_view>

namespace engine {

/// Keyed message authentication (HMAC). Any key length is accepted, including empty; keys longer
/// than the hash block are hashed first, as the algorithm defines.
class Hmac {
public:
    /// HMAC-SHA256 of `data` under `key`: 32 bytes.
    static Bytes Sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
    /// HMAC-SHA256 over the raw bytes of `key` and `text`: 32 bytes.
    static Bytes Sha256(std::string_view key, std::string_view text) {
        return Sha256(AsBytes(key), AsBytes(text));
    }
    /// HMAC-SHA256 over the raw bytes of `key` and `text` as 64 lowercase hexadecimal digits.
    static std::string Sha256Hex(std::string_view key, std::string_view text);
    /// HMAC-SHA256 over the raw bytes of `key` and `text` as padded standard Base64 (44 characters).
    static std::string Sha256Base64(std::string_view key, std::string_view text);
};

} // namespace engine
