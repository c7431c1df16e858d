#pragma once

#include "engine/crypto/Bytes.h"

#include <string>

namespace engine {

/// Hexadecimal text of byte buffers, as used for digests in keys and logs.
class Hex {
public:
    /// Two lowercase digits per byte, no separators: 2 * size characters.
    static std::string Encode(std::span<const std::uint8_t> bytes);
};

} // namespace engine
