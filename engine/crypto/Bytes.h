#pragma once
// Byte buffers shared by the crypto helpers. Text goes in and out as its raw (UTF-8) bytes, so a
// value written through one helper reads back unchanged through another.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Owned byte buffer returned by digests, ciphers and decoders.
using Bytes = std::vector<std::uint8_t>;

/// Views the bytes of `text` without copying; the view lives only as long as `text`.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Copies `text` into a byte buffer.
inline Bytes ToBytes(std::string_view text) {
    const auto view = AsBytes(text);
    return Bytes(view.begin(), view.end());
}

/// Copies `bytes` into a string unchanged (no validation: invalid UTF-8 stays as it is).
inline std::string ToText(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace engine
