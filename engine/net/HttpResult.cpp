/*
 * Finds answer headers by a linear scan that stops at the first match, and condenses a result into
 * one line of text.
 */
#include "engine/net/HttpResult.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

std::string HttpResult::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

std::string HttpResult::FailureText() const {
    if (!error.empty()) return error;
    return "HTTP " + std::to_string(status);
}

} // namespace engine
