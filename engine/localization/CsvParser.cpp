/*
 * Reads the text in one pass, character by character, with flags that say whether it is inside
 * quotes, just past a closing quote or in plain text. Characters gather in a field, fields in a
 * row and rows in the result, through the two lambdas below. Line numbers are counted along the
 * way for the error messages.
 */
#include "engine/localization/CsvParser.h"

#include "engine/assets/Resources.h"

namespace engine {

std::vector<std::vector<std::string>> CsvParser::Parse(const std::string& text, const std::string& fileName) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the current field was quoted and its closing quote seen
    bool rowHasText = false;
    int line = 1;
    int quoteLine = 1;
    std::size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;

    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    // Closes the last field first, so a stored row has at least one field and callers may use
    // front(). A row holding just commas or an empty quoted field still counts as text.
    auto endRow = [&] {
        endField();
        if (rowHasText) rows.push_back(std::move(row));
        row.clear();
        rowHasText = false;
    };

    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote yields one character and skips its partner: "a ""b""" becomes a
                // "b".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
            rowHasText = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
            // A quote opens a quoted field only at the field's start; in a"b it is kept as plain
            // text.
            ++line;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = true;
            quoteLine = line;
            rowHasText = true;
        } else if (wasQuoted) {
            if (c == ' ' || c == '\t') continue;
            throw AssetError(fileName + ": text after a closing quote at line " + std::to_string(line));
        } else {
            field += c;
            rowHasText = true;
        }
    }
    if (quoted)
        throw AssetError(fileName + ": unterminated quoted field starting at line " +
                         std::to_string(quoteLine));
    // Stores a last row that has no line break; after a final line break the row is blank and gets
    // dropped.
    endRow();
    return rows;
}

} // namespace engine
