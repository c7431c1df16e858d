#pragma once

#include "engine/crypto/Bytes.h"

#include <cstddef>
#include <optional>

namespace engine {

/// AES with a 256-bit key in ECB mode (no initialisation vector) with PKCS7 padding. ECB shows equal
/// 16-byte blocks as equal cipher blocks and nothing here authenticates the data: use it only to
/// keep stored values from being read or edited casually, never as protection of secrets.
class Aes256Ecb {
public:
    /// Key length in bytes.
    static constexpr std::size_t KeySize = 32;
    /// Cipher block length in bytes; cipher text is always a whole number of blocks.
    static constexpr std::size_t BlockSize = 16;

    /// Cipher bytes of `plain` (always 1 to 16 bytes longer: padding is added even to whole blocks).
    /// Throws std::invalid_argument when `key` is not KeySize bytes.
    static Bytes Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain);

    /// Plain bytes of `cipher`, or nothing when it cannot be decrypted: a key that is not KeySize
    /// bytes, a length that is not a positive multiple of BlockSize, or padding that is not valid
    /// PKCS7 (what a wrong key almost always produces; about one wrong key in 256 still yields valid
    /// padding and returns garbage). Never throws for bad input.
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> cipher);
};

} // namespace engine
