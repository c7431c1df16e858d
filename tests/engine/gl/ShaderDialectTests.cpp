/*
 * Checks ShaderDialect::ForContext on a table of source texts: the string returned for an ES or a
 * desktop context must equal the expected one character for character. The ES case is kept as it
 * is; for desktop the version line becomes 330 core, or is added when there is none, and precision
 * statements go.
 */
#include "engine/gl/ShaderDialect.h"

#include <gtest/gtest.h>

namespace {

using engine::ShaderDialect;

struct DialectCase {
    const char* name;
    const char* source;
    bool es;
    const char* expected;
};

class ShaderDialectTest : public ::testing::TestWithParam<DialectCase> {};

TEST_P(ShaderDialectTest, RewritesForTheContext) {
    const DialectCase& c = GetParam();
    EXPECT_EQ(ShaderDialect::ForContext(c.source, c.es), c.expected);
}

// A removed precision statement leaves the blanks and line ends around it: two on one line leave
// two spaces before int x. A name that merely starts with precision is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderDialectTest,
    ::testing::Values(
        DialectCase{"EsKeepsEverything", "#version 300 es\nprecision highp float;\nvoid main() {}\n", true,
                    "#version 300 es\nprecision highp float;\nvoid main() {}\n"},
        DialectCase{"DesktopVersionAndPrecision", "#version 300 es\nprecision highp float;\nvoid main() {}\n",
                    false, "#version 330 core\n\nvoid main() {}\n"},
        DialectCase{"DesktopInlinePrecisions",
                    "#version 300 es\nprecision mediump float; precision lowp int; int x;\n", false,
                    "#version 330 core\n  int x;\n"},
        DialectCase{"IndentedVersionLine", "  #version 300 es\nvoid main() {}\n", false,
                    "#version 330 core\nvoid main() {}\n"},
        DialectCase{"MissingVersionIsAdded", "void main() {}\n", false,
                    "#version 330 core\nvoid main() {}\n"},
        DialectCase{"IdentifiersContainingPrecisionSurvive", "#version 300 es\nfloat precisionScale;\n",
                    false, "#version 330 core\nfloat precisionScale;\n"}),
    [](const ::testing::TestParamInfo<DialectCase>& info) { return std::string(info.param.name); });

} // namespace
