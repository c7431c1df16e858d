/*
 * Checks the loading of shoe model descriptions, first from the shipped models by id and then from
 * small JSON files written to a temporary folder. The fixture creates the folder for each test and
 * deletes it afterwards. The Sections helper supplies a valid block of sections, so a test case
 * needs to spell out only what it changes. Bad files must be refused with a message that names the
 * file and the problem.
 */
#include "content/shoes/ShoeAssetError.h"
#include "content/shoes/ShoeModelDescription.h"
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Vantorra::Content;

namespace {

// The expectations on laces and VIP status below are derived from these ids, so a new model has to
// follow the same naming or get its own case.
const char* kModels[] = {"Shoe_Runner", "Shoe_HighTop", "Shoe_Court",    "Shoe_Skate",
                         "Shoe_Trail",  "Shoe_SlipOn",  "Shoe_VIP_Luxe", "Shoe_VIP_Gold"};

TEST(ShoeModelDescription, EveryShippedModelLoads) {
    for (const char* id : kModels) {
        SCOPED_TRACE(id);
        ShoeModelDescription d = ShoeModelDescription::Load(id);
        EXPECT_EQ(d.modelId, id);
        EXPECT_GE(d.sections.size(), 6u);
        EXPECT_LE(d.sections.size(), 10u);
        EXPECT_EQ(d.laced, std::string(id) != "Shoe_SlipOn");
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(d.vip, std::string(id).rfind("Shoe_VIP_", 0) == 0);
        for (const auto& section : d.sections)
            EXPECT_FALSE(section.colourId.empty());
    }
}

TEST(ShoeModelDescription, RefusesIdsThatLeaveTheShoesFolder) {
    // The first id would climb out of the folder and the second has no file; both have to end in
    // the same error type.
    EXPECT_THROW(ShoeModelDescription::Load("../Content/LevelLibrary"), ShoeAssetError);
    EXPECT_THROW(ShoeModelDescription::Load("Shoe_DoesNotExist"), ShoeAssetError);
}

class ShoeModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from sharing a folder.
        dir = std::filesystem::temp_directory_path() / ("shoe-models-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path dir;
};

// Six sections are the fewest a model may have, and they include the Tongue that a laced model
// needs. Extra text goes in before the closing bracket and has to start with a comma.
std::string Sections(const std::string& extra = "") {
    return R"("sections": [
        {"name": "Outsole", "colour": "Black"}, {"name": "Midsole", "colour": "White"},
        {"name": "Vamp", "colour": "Red"}, {"name": "Quarter", "colour": "Blue"},
        {"name": "Tongue", "colour": "Navy"}, {"name": "Collar", "colour": "Grey"})" +
           extra + "]";
}

TEST_F(ShoeModelFileTest, GoodFileGivesDefaultsForWhatItLeavesOut) {
    // Only the id and the sections are given, so the lacing values checked below are defaults.
    const auto path = Write("Shoe_Min.json", R"({"id": "Shoe_Min", )" + Sections() + "}");
    ShoeModelDescription d = ShoeModelDescription::LoadFile(path);
    EXPECT_EQ(d.sourceFile, path);
    EXPECT_TRUE(d.laced);
    EXPECT_EQ(d.eyeletsPerSide, 4);
    ASSERT_NE(d.FindSection("Vamp"), nullptr);
    EXPECT_EQ(d.FindSection("Vamp")->colourId, "Red");
    // Vamp has no shape here, so the fallback passed in comes back.
    EXPECT_FLOAT_EQ(d.FindSection("Vamp")->Param("start", 0.5f), 0.5f);
}

TEST_F(ShoeModelFileTest, BadFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* label;
        std::string text;
        const char* fragment;
    };
    // Each case breaks one rule and keeps the others, so the message can be tied to it. The
    // eyestay case, for example, has six sections, and its missing Tongue is allowed because laces
    // are turned off.
    const std::vector<Case> cases = {
        {"not json", "{\"id\": \"Shoe_X\", ", ""},
        {"unknown field", R"({"id": "Shoe_X", "heigth": 0.1, )" + Sections() + "}", "heigth"},
        {"out of range", R"({"id": "Shoe_X", "length": 5, )" + Sections() + "}", "/length"},
        {"too few sections", R"({"id": "Shoe_X", "sections": [{"name": "Outsole", "colour": "Black"}]})",
         "6 to 10"},
        {"duplicate section",
         R"({"id": "Shoe_X", )" + Sections(R"(, {"name": "Vamp", "colour": "Red"})") + "}", "twice"},
        {"unknown section", R"({"id": "Shoe_X", )" + Sections(R"(, {"name": "Heel", "colour": "Red"})") + "}",
         "unknown section"},
        {"unknown shape key",
         R"({"id": "Shoe_X", )" +
             Sections(R"(, {"name": "ToeCap", "colour": "Red", "shape": {"begin": 0.8}})") + "}",
         "begin"},
        {"laces without tongue", R"({"id": "Shoe_X", "sections": [
            {"name": "Outsole", "colour": "Black"}, {"name": "Midsole", "colour": "White"},
            {"name": "Vamp", "colour": "Red"}, {"name": "Quarter", "colour": "Blue"},
            {"name": "ToeCap", "colour": "Navy"}, {"name": "Collar", "colour": "Grey"}]})",
         "Tongue"},
        {"eyestay without laces", R"({"id": "Shoe_X", "laced": false, "sections": [
            {"name": "Outsole", "colour": "Black"}, {"name": "Midsole", "colour": "White"},
            {"name": "Vamp", "colour": "Red"}, {"name": "Quarter", "colour": "Blue"},
            {"name": "Eyestay", "colour": "Navy"}, {"name": "Collar", "colour": "Grey"}]})",
         "Eyestay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case overwrites the same file, whose name matches the id in the text.
        const auto path = Write("Shoe_X.json", c.text);
        try {
            ShoeModelDescription::LoadFile(path);
            // Reached only when the bad file loads without an exception.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            // Any standard exception will do here; what counts is that its text holds the full
            // path and the expected fragment.
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}

} // namespace
