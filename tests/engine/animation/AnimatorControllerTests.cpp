/*
 * Feeds broken controller JSON to the parser and checks that the AssetError text carries both the
 * file name and a hint of where or why parsing failed, such as a line number or a JSON path. Each
 * table entry runs as its own test. A last test goes through Load instead of Parse: it looks up
 * two states in a shipped controller and expects a second load to return the same pointer.
 */
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace engine;

struct BadCase {
    // Ends up in the generated test name, so it must be unique within the table and hold just
    // letters, digits and spaces.
    const char* name;
    const char* json;
    // Substring expected in the error text; it may be the tail of a path, as "/mode" shows.
    const char* fragment;
};

class MalformedController : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedController, NamesTheFileAndThePlace) {
    const BadCase& c = GetParam();
    try {
        AnimatorController::Parse(c.json, "animators/Broken.json");
        // Reached if Parse accepts the input. An exception of another type escapes the handler and
        // fails the test as well.
        FAIL() << "parsed " << c.name;
    } catch (const AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("animators/Broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedController,
    ::testing::Values(
        BadCase{"syntax", "{\"layers\": [\n  {\"states\": ]}", "line 2"},
        BadCase{"no layers", "{}", "/layers"},
        BadCase{
            "unknown state",
            R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
            "/layers/0/transitions/0/to"},
        BadCase{
            "unknown parameter",
            R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "AnyState", "to": "A", "conditions": [{"parameter": "Nope"}]}]}]})",
            "/layers/0/transitions/0/conditions/0/parameter"},
        BadCase{
            "bad type",
            R"({"parameters": [{"name": "X", "type": "double"}], "layers": [{"states": [{"name": "A"}]}]})",
            "/parameters/0/type"},
        BadCase{
            "bad key value",
            R"({"layers": [{"states": [{"name": "A", "clip": {"tracks": [{"property": "localScale", "keys": [{"time": 0, "value": "big"}]}]}}]}]})",
            "/layers/0/states/0/clip/tracks/0/keys/0/value"},
        BadCase{
            "mode mismatch",
            R"({"parameters": [{"name": "N", "type": "int"}], "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "AnyState", "to": "A", "conditions": [{"parameter": "N", "mode": "If"}]}]}]})",
            "/mode"},
        BadCase{"no condition",
                R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
                "needs a condition"}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest allows no spaces in test names, so "bad key value" becomes bad_key_value.
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(AnimatorControllerAsset, ShippedScreenControllerLoads) {
    auto controller = AnimatorController::Load("Screen");
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(controller->FindState(0, "Opening"), 0);
    EXPECT_GE(controller->FindState(0, "Closing"), 0);
    EXPECT_EQ(AnimatorController::Load("Screen"), controller); // cached
}

} // namespace
