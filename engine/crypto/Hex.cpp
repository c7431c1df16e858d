/*
 * Writes bytes as lowercase hexadecimal text, high half of each byte first, so A7 becomes "a7".
 */
#include "engine/crypto/Hex.h"

namespace engine {

std::string Hex::Encode(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0f]);
    }
    return text;
}

} // namespace engine
