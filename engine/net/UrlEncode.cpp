/*
 * Escapes byte by byte in one pass, so a two-byte UTF-8 character becomes two escapes and a "%"
 * already in the text becomes "%25".
 */
#include "engine/net/UrlEncode.h"

namespace engine {

std::string UrlEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High four bits first: a space (0x20) picks Hex[2], then Hex[0], giving "%20".
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace engine
