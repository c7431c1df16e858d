#pragma once
// Percent-encoding of one component of an address (a query value, a path segment): everything but
// the unreserved characters of RFC 3986 (letters, digits, "-", "_", ".", "~") becomes "%XX" of its
// UTF-8 bytes, so a value can never add a parameter, a fragment or a path to the address it goes into.

#include <string>
#include <string_view>

namespace engine {

/// `text` with every byte outside the unreserved set written as "%XX" (upper-case hex).
std::string UrlEncode(std::string_view text);

} // namespace engine
