/*
 * Tests the content checker by running it over small asset trees written to a temporary folder.
 * ValidTree supplies file texts that pass, a test changes one of them, RunOn writes the tree and
 * runs the check, and the report is searched for the expected file and message. Further tests
 * cover references listed as pending and the parser of that list. The last test leaves the
 * temporary trees aside and runs the same check over the shipped assets.
 */
#include "content/brushes/BrushPrefabs.h"
#include "content/scene/EnvironmentDecorations.h"
#include "engine/assets/Resources.h"
#include "tools/content_check/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

using Vantorra::Tools::ContentCheck;

namespace {

namespace fs = std::filesystem;

// Stands in the tree as icons/dot.svg, the file behind the sprite name 'sprites/icons/dot' that
// the laces and the box both use.
const char* kIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)";

// The smallest tree that passes every rule; each case below breaks one file.
std::map<std::string, std::string> ValidTree() {
    // The files refer to one another, so an id renamed here must be renamed wherever it is used.
    // The two shoe prefabs and the picture 'sprites/designs/Model_D1' have no files of their own
    // in the tree; the shoe model in shoes/Model.json is the one they are named after. Design id
    // "D1" occurs in both levels and the tree still passes, so design ids need not be unique
    // across levels.
    return {
        {"Content/AccessoriesLibrary.json", R"({"constants": {"defaultUnlockedLacesId": "Laces_A",
             "defaultUnlockedShoeBoxId": "Box_A"},
           "lacesAccessoryData": [{"id": "Laces_A", "icon": "sprites/icons/dot", "accessoryLocalizationKey": "Acc/Laces_A",
                                   "laceMaterial": "materials/laces/A"}],
           "shoeBoxAccessoryData": [{"id": "Box_A", "icon": "sprites/icons/dot", "boxMaterial": "materials/boxes/A"}],
           "premiumPaintAccessoryData": []})"},
        {"Content/BrushLibrary.json", R"({"constants": {"defaultSetBrushId": "Brush_A", "defaultSetBrushSize": "Size_A"},
           "content": [{"id": "Brush_A", "paintingSFX": "Loop"}], "brushSizeData": [{"id": "Size_A"}]})"},
        {"Content/ColorLibrary.json", R"({"content": [{"id": "Colour_Red", "_name": "Red"}]})"},
        {"Content/DesignerLibrary.json", R"({"content": [{"id": "Designer_A"}]})"},
        {"Content/EnvironmentLibrary.json", R"({"content": [{"id": "Env_A", "occludedUpgrades": []},
             {"id": "Env_B", "occludedUpgrades": [{"environmentId": "Env_A"}]}]})"},
        {"Content/DailyGiftLibrary.json", R"({"content": [{"id": "Gift_1", "giftType": "Accessory", "accessoryId": "Box_A"},
             {"id": "Gift_2", "giftType": "Shoe", "shoeId": "Vip_A"}]})"},
        {"Content/LevelLibrary.json", R"({"normalLevelData": [{"id": "Model", "paintingPrefab": "prefabs/shoes/Model",
             "shopPrefab": "prefabs/shoes/Model_Shop", "designer": {"designerId": "Designer_A"},
             "designs": [{"id": "D1", "designType": "Guided", "referenceImage": "sprites/designs/Model_D1"},
                         {"id": "D2", "designType": "FreeStyle"}]}],
           "vipLevelData": [{"id": "Vip_A", "designs": [{"id": "D1", "designType": "Guided"}]}]})"},
        {"shoes/Model.json", R"({"baseColour": "Red", "sections": [{"name": "Vamp", "colour": "Red"}]})"},
        {"icons/dot.svg", kIcon},
        {"materials/laces/A.json", R"({"colors": {"_Color": "#FFFFFF"}})"},
        {"materials/boxes/A.json", R"({"colors": {"_Color": "#FFFFFF"}})"},
        {"audio/sfx.json", R"({"sounds": {"Loop": {}}})"},
        {"animators/Box.json", R"({"name": "Box", "parameters": [], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})"},
        {"localization/terms.csv", "Key,English,French\nAcc/Laces_A,Laces,Lacets\n"},
    };
}

// Gives each test a folder of its own and the helpers to fill it, run the check on it and print
// what was found.
class ContentCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and the process id keep tests that run at the same time out of each
        // other's folders. The folder is only cleared here; RunOn creates it as it writes the
        // files.
        root = fs::temp_directory_path() /
               ("content_check_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Empties the folder first, because a test may call this many times and a file missing from
    // `files` must be missing on disk too, or the cases that erase a file would still find the
    // earlier copy.
    ContentCheck::Report RunOn(const std::map<std::string, std::string>& files) {
        fs::remove_all(root);
        for (const auto& [relative, text] : files) {
            fs::create_directories((root / relative).parent_path());
            // The stream is a temporary, so the file is closed at the end of this statement and
            // complete before the check reads it. Binary mode keeps the line ends as given.
            std::ofstream(root / relative, std::ios::binary) << text;
        }
        ContentCheck::Options options;
        options.assetsRoot = root.string();
        options.pendingAssets = pending;
        return ContentCheck::Run(options);
    }

    // Lists the problems one per line for failure messages, so a failed test shows what the
    // checker did report.
    static std::string Describe(const ContentCheck::Report& report) {
        std::string text;
        for (const auto& p : report.problems) text += p.file + ": " + p.message + "\n";
        return text;
    }

    fs::path root;
    // Copied into the options by RunOn, so a test must fill it before that call. It is empty
    // otherwise, and then an unresolved asset counts as a problem.
    std::set<std::string> pending;
};

// One way to break the valid tree: `breakIt` edits the files, and the check must then report a
// problem against `file` whose message contains `fragment`. `rule` only labels the case in the
// failure message.
struct BrokenCase {
    const char* rule;
    std::function<void(std::map<std::string, std::string>&)> breakIt;
    const char* file;
    const char* fragment;
};

// Changes the first match only, so `from` must carry enough text around it to hit the right place.
// Text that is not found fails the test, which keeps a case from quietly running on an unbroken
// tree after ValidTree is edited. The function returns void because ASSERT_NE requires it.
void Replace(std::map<std::string, std::string>& files, const std::string& file, const std::string& from,
             const std::string& to) {
    auto& text = files.at(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

TEST_F(ContentCheckFixture, ValidTreePasses) {
    const auto report = RunOn(ValidTree());
    EXPECT_TRUE(report.Passed()) << Describe(report);
}

TEST_F(ContentCheckFixture, EachRuleFailsWithItsMessage) {
    const std::string lvl = "Content/LevelLibrary.json";
    // Several cases use an id that exists but is of the wrong kind: 'Box_A' is a box and not
    // laces, and 'Model' is a normal level where the gift needs a VIP one. They show that a
    // reference is looked up among its own kind. The prefab, sprite and material cases either
    // rename the reference or erase the file it leads to. A new rule gets its test by adding a row
    // here.
    const BrokenCase cases[] = {
        {"unknown designer", [&](auto& f) { Replace(f, lvl, R"("designerId": "Designer_A")", R"("designerId": "Nobody")"); },
         "Content/LevelLibrary.json", "no designer with id 'Nobody'"},
        {"unknown gift accessory",
         [](auto& f) { Replace(f, "Content/DailyGiftLibrary.json", R"("accessoryId": "Box_A")", R"("accessoryId": "Box_Z")"); },
         "Content/DailyGiftLibrary.json", "no accessory with id 'Box_Z'"},
        {"unknown gift shoe",
         [](auto& f) { Replace(f, "Content/DailyGiftLibrary.json", R"("shoeId": "Vip_A")", R"("shoeId": "Model")"); },
         "Content/DailyGiftLibrary.json", "no VIP level with id 'Model'"},
        {"unknown occluded environment",
         [](auto& f) { Replace(f, "Content/EnvironmentLibrary.json", R"("environmentId": "Env_A")", R"("environmentId": "Env_Q")"); },
         "Content/EnvironmentLibrary.json", "no environment with id 'Env_Q'"},
        {"section colour", [](auto& f) { Replace(f, "shoes/Model.json", R"("colour": "Red")", R"("colour": "Mauve")"); },
         "shoes/Model.json", "target colour 'Mauve' is not in the colour library"},
        {"free style first",
         [&](auto& f) { Replace(f, lvl, R"("id": "D1", "designType": "Guided", "ref)", R"("id": "D1", "designType": "FreeStyle", "ref)"); },
         "Content/LevelLibrary.json", "first design 'D1' is not a Guided design"},
        {"default laces",
         [](auto& f) { Replace(f, "Content/AccessoriesLibrary.json", R"("defaultUnlockedLacesId": "Laces_A")", R"("defaultUnlockedLacesId": "Box_A")"); },
         "Content/AccessoriesLibrary.json", "default id 'Box_A' names no laces"},
        {"default brush size",
         [](auto& f) { Replace(f, "Content/BrushLibrary.json", R"("defaultSetBrushSize": "Size_A")", R"("defaultSetBrushSize": "")"); },
         "Content/BrushLibrary.json", "constants.defaultSetBrushSize: default id '' names no brush size"},
        {"sprite", [](auto& f) { f.erase("icons/dot.svg"); }, "Content/AccessoriesLibrary.json",
         "sprite 'sprites/icons/dot' does not resolve"},
        {"design picture of a missing model",
         [&](auto& f) { Replace(f, lvl, "sprites/designs/Model_D1", "sprites/designs/Other_D1"); },
         "Content/LevelLibrary.json", "sprite 'sprites/designs/Other_D1' does not resolve"},
        {"prefab", [&](auto& f) { Replace(f, lvl, "prefabs/shoes/Model_Shop", "prefabs/store/Model"); },
         "Content/LevelLibrary.json", "shopPrefab: prefab 'prefabs/store/Model' does not resolve"},
        {"material", [](auto& f) { f.erase("materials/boxes/A.json"); }, "Content/AccessoriesLibrary.json",
         "material 'materials/boxes/A' does not resolve"},
        {"sound", [](auto& f) { f["audio/sfx.json"] = R"({"sounds": {"Other": {}}})"; }, "Content/BrushLibrary.json",
         "sound 'Loop' is not in audio/sfx.json"},
        {"animator", [](auto& f) { f["animators/Box.json"] = R"({"name": "Box", "layers": [{"states": 3}]})"; },
         "animators/Box.json", "animators/Box.json"},
        {"id with separator", [](auto& f) { Replace(f, "Content/DesignerLibrary.json", "Designer_A\"}", "Designer_A\"}, {\"id\": \"a/b\"}"); },
         "Content/DesignerLibrary.json", "id 'a/b' contains a path separator"},
        {"id with dots", [&](auto& f) { Replace(f, lvl, R"({"id": "D2")", R"({"id": "..")"); },
         "Content/LevelLibrary.json", "id '..' contains a path separator"},
        {"localisation key", [](auto& f) { f["localization/terms.csv"] = "Key,English,French\nOther,x,y\n"; },
         "Content/AccessoriesLibrary.json", "localisation key 'Acc/Laces_A' has no text"},
        {"duplicate id", [](auto& f) { Replace(f, "Content/BrushLibrary.json", R"([{"id": "Size_A"}])", R"([{"id": "Size_A"}, {"id": "Size_A"}])"); },
         "Content/BrushLibrary.json", "id 'Size_A' appears twice"},
        {"malformed json", [](auto& f) { f["Content/ColorLibrary.json"] = "{\"content\": [}"; }, "Content/ColorLibrary.json",
         "Content/ColorLibrary.json"},
    };
    for (const BrokenCase& c : cases) {
        // Each case starts from a fresh tree, so one breakage cannot carry over into the next.
        auto files = ValidTree();
        c.breakIt(files);
        const auto report = RunOn(files);
        // One matching problem is enough, and others may stand beside it: erasing icons/dot.svg
        // breaks the icon of both the laces and the box. File and fragment must match in the same
        // problem.
        bool found = false;
        for (const auto& problem : report.problems)
            found = found || (problem.file == c.file && problem.message.find(c.fragment) != std::string::npos);
        // EXPECT rather than ASSERT, so one failing rule does not hide the results of the rows
        // after it.
        EXPECT_TRUE(found) << c.rule << ": expected '" << c.fragment << "' in " << c.file << ", got:\n" << Describe(report);
    }
}

// Uses the same unresolved prefab that fails as the "prefab" case above. Listed as pending, it
// must move from the problems to the notes, under its bare path.
TEST_F(ContentCheckFixture, PendingAssetsAreNotesNotFaults) {
    auto files = ValidTree();
    Replace(files, "Content/LevelLibrary.json", "prefabs/shoes/Model_Shop", "prefabs/store/Model");
    pending = {"prefabs/store/Model"};
    const auto report = RunOn(files);
    EXPECT_TRUE(report.Passed()) << Describe(report);
    // Stops the test here when the count is wrong, since the next line reads the first note.
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0], "prefabs/store/Model");
}

TEST_F(ContentCheckFixture, PendingListSkipsCommentsAndBlanks) {
    // Needed because SetUp only removes the folder and this test does not go through RunOn.
    fs::create_directories(root);
    // Covers a comment line, an empty line, spaces on both sides of a name and a comment after a
    // name; just the two names may remain.
    std::ofstream(root / "pending.txt") << "# header\n\n  prefabs/a  \nprefabs/b # trailing\n";
    EXPECT_EQ(ContentCheck::ReadPendingList((root / "pending.txt").string()),
              (std::set<std::string>{"prefabs/a", "prefabs/b"}));
}

// Runs without the fixture, as it writes no files. A failure here points to the shipped content or
// to the lists passed in below, so the message prints the problems found.
TEST(ShippedContent, PassesTheCheck) {
    ContentCheck::Options options;
    options.assetsRoot = engine::Resources::AssetsRoot();
    // Names passed here count as known prefabs besides what the asset folder offers. The shoe box
    // is named by hand, while brushes and decorations come from their own tables, so a new entry
    // in those tables needs no change here.
    options.registeredPrefabs = {"prefabs/boxes/ShoeBox"};
    for (const std::string_view name : Vantorra::Content::BrushPrefabs::PrefabNames)
        options.registeredPrefabs.insert(std::string(name));
    for (const auto& decoration : Vantorra::Content::EnvironmentDecorations::Templates())
        options.registeredPrefabs.insert(decoration.prefab);
    // Read from the source tree, so the sources must be present where the test runs.
    // SNEAKERS_SOURCE_DIR has to be defined by the build.
    options.pendingAssets = ContentCheck::ReadPendingList(std::string(SNEAKERS_SOURCE_DIR) + "/tools/content_check/pending.txt");
    const auto report = ContentCheck::Run(options);
    // Builds the same listing as the fixture's Describe, which a plain TEST cannot reach.
    std::string text;
    for (const auto& p : report.problems) text += p.file + ": " + p.message + "\n";
    EXPECT_TRUE(report.Passed()) << text;
}
