/*
 * Converts between raw bytes and padded Base64 text, three bytes to four characters. Both
 * directions rest on one alphabet: encoding indexes it directly, and decoding uses a reverse table
 * built from it at compile time, so the two cannot drift apart. Encode writes the whole three-byte
 * groups first and then a tail of one or two bytes. Decode settles length and padding up front,
 * then gives up at the first character that is not a symbol. Nothing is kept between calls.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet into a table indexed by character code. Symbols map to 0..63 and every
// other code to -1, so a sign test is enough to reject a character.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    // Stopping at 64 leaves out the terminating NUL of the alphabet literal, so character code 0
    // stays -1 and is rejected.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> reverse = MakeReverse();

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups, which is the exact final length: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Packs three bytes into 24 bits, first byte highest, and cuts them into four 6-bit
        // indexes. The bytes 4D 61 6E give 19, 22, 5 and 46, which is "TWFu".
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(alphabet[(group >> 6) & 63]);
        text.push_back(alphabet[group & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits need two symbols, the second filled up with four zero bits: the byte 4D gives
        // 19 and 16, so "TQ==".
        const std::uint32_t group = bytes[i] << 16;
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.append("==");
    } else if (rest == 2) {
        // Sixteen bits need three symbols, the last one filled up with two zero bits.
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(alphabet[(group >> 6) & 63]);
        text.push_back('=');
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length check above guarantees at least four characters here, so looking at the second to
    // last one stays in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be short. A '=' anywhere else is looked up like any other
        // character, finds -1 and fails the decode; that also rejects "====", whose first two
        // places still count as symbols.
        const std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding places add six zero bits, so the group always ends up 24 bits wide and the
            // shifts below fit every case.
            std::int8_t value = 0;
            if (j < symbols) {
                value = reverse[static_cast<unsigned char>(text[i + j])];
                if (value < 0) return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        // Two symbols carry one byte, three carry two and four carry three; the casts keep only
        // the low eight bits of each shift.
        if (symbols > 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (symbols > 3) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

} // namespace engine
