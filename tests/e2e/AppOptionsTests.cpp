// The executable's option parser: every numeric option against good, malformed and out-of-range
// values, and the message a player gets for each refusal.

#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table: the arguments as the parser receives them, without a program name, and the
// verdict expected.
struct Case {
    std::vector<std::string> args;
    bool accepted;
    // Holds only a prefix, so a row can leave out the tail of a message; rows that expect
    // acceptance leave it empty and it is not looked at.
    std::string errorStart; // for refusals: how the message begins
};

TEST(AppOptionsTest, ValuesAreAcceptedOrRefusedWithAReason) {
    // The rows sit on both sides of each limit: 2147483647 is the largest 32-bit int and passes,
    // one more is refused. Whole numbers outside the range, -1 included, get the range message,
    // while text such as 12x gets the one that quotes it.
    const std::vector<Case> cases = {
        {{"--frames", "0"}, true, ""},
        {{"--frames", "2147483647"}, true, ""},
        {{"--frames", "2147483648"}, false, "--frames needs a whole number from 0 to 2147483647"},
        {{"--frames", "99999999999"}, false, "--frames needs a whole number from 0 to 2147483647"},
        {{"--frames", "-1"}, false, "--frames needs a whole number from 0 to 2147483647"},
        {{"--frames", "12x"}, false, "--frames needs a whole number >= 0, not '12x'"},
        {{"--frames", ""}, false, "--frames needs a whole number >= 0"},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--seconds", "2.5"}, true, ""},
        {{"--seconds", "0"}, true, ""},
        {{"--seconds", "nan"}, false, "--seconds needs a finite number >= 0, not 'nan'"},
        {{"--seconds", "inf"}, false, "--seconds needs a finite number >= 0, not 'inf'"},
        {{"--seconds", "infinity"}, false, "--seconds needs a finite number >= 0"},
        {{"--seconds", "-3"}, false, "--seconds needs a finite number >= 0"},
        {{"--seconds", "1e999"}, false, "--seconds needs a finite number >= 0"},
        {{"--seconds", "ten"}, false, "--seconds needs a finite number >= 0"},
        {{"--size", "540x960"}, true, ""},
        {{"--size", "63x960"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "540"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999999999x960"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--data-dir", "/tmp/somewhere"}, true, ""},
        {{"--data-dir", ""}, false, "--data-dir needs a folder name, not an empty text"},
        {{"--bogus"}, false, "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier refusal cannot satisfy a later one.
        std::string error;
        const auto options = app::ParseOptions(c.args, error);
        // front() needs at least one argument, which every row has.
        const std::string shown = c.args.front() + (c.args.size() > 1 ? " '" + c.args[1] + "'" : "");
        EXPECT_EQ(options.has_value(), c.accepted) << shown << ": " << error;
        if (!c.accepted) {
            // With a start position of 0, rfind can match only at the very beginning, so a result
            // of 0 means the message starts with errorStart.
            EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << shown << ": " << error;
        }
    }
}

TEST(AppOptionsTest, AcceptedValuesReachTheOptions) {
    std::string error;
    const auto options = app::ParseOptions(
        {"--headless", "--frames", "2147483647", "--seconds", "0.25", "--data-dir", "d", "--size", "64x80"}, error);
    // Stops here on a refusal, because the lines below dereference the optional.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 2147483647);
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(options->seconds, 0.25);
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->width, 64);
    EXPECT_EQ(options->height, 80);
}

} // namespace
