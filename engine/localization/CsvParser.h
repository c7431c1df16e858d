#pragma once
// Comma-separated text as rows of fields: fields may be quoted ("a, b"), a quote inside a quoted
// field is doubled (""), quoted fields may span lines, CRLF and LF both end a row, a leading UTF-8
// byte order mark is skipped, and blank lines are dropped.

#include <string>
#include <vector>

namespace engine {

class CsvParser {
public:
    CsvParser() = delete;

    /// The rows of `text`; throws AssetError naming `fileName` and the line of an unterminated quote
    /// or of text after a closing quote.
    static std::vector<std::vector<std::string>> Parse(const std::string& text, const std::string& fileName);
};

} // namespace engine
