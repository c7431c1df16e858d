/*
 * Checks how log templates are filled with values, how text is escaped so that it passes through
 * unchanged, and how values become text.
 */
#include "framework/Logging/MessageTemplate.h"

#include <gtest/gtest.h>

namespace {

using Kestrion::Logging::EscapeTemplate;
using Kestrion::Logging::LogValues;
using Kestrion::Logging::RenderTemplate;

TEST(MessageTemplate, PlaceholdersTakeValuesInOrder) {
    // Placeholders are filled by position, not by name; one without a value stays as written, and
    // so do lone or empty braces.
    struct Case {
        const char* tmpl;
        LogValues values;
        const char* expected;
    } cases[] = {
        {"Writing logs to {LogsDirectoryPath}", {"/data/Logs/x"}, "Writing logs to /data/Logs/x"},
        {"{A} and {B:0.0} and {@C}", {"1", "2.5", "{\"k\":1}"}, "1 and 2.5 and {\"k\":1}"},
        {"missing {A} {B}", {"only"}, "missing only {B}"},
        {"literal {{braces}} stay", {}, "literal {braces} stay"},
        {"unclosed { brace", {"x"}, "unclosed { brace"},
        {"empty {} pair", {"x"}, "empty {} pair"},
    };
    for (const Case& c : cases) EXPECT_EQ(RenderTemplate(c.tmpl, c.values), c.expected) << c.tmpl;
}

TEST(MessageTemplate, EscapedTextRendersAsItself) {
    // Mixes a placeholder look-alike, stray braces and doubled braces. The value passed along must
    // not appear in the result.
    const std::string text = "LevelCompleteScreen :: {level_number: 3} }{ {{x}}";
    EXPECT_EQ(RenderTemplate(EscapeTemplate(text), {"value"}), text);
}

TEST(MessageTemplate, ValuesRenderPlainly) {
    const LogValues values = Kestrion::Logging::Values("text", std::string("s"), 3, true, 1.5);
    EXPECT_EQ(values, (LogValues{"text", "s", "3", "True", "1.5"}));
}

} // namespace
