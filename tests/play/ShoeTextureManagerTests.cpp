// Design texture files: names, writes, reads, renames and the legacy migrations, checked on a real
// data folder.

#include "game/play/SavedShoeTexturePaths.h"
#include "game/play/ShoeTextureManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

using Vantorra::Game::SavedShoeTexturePaths;
using Vantorra::Game::ShoeTextureManager;
namespace fs = std::filesystem;

namespace {

// Shaped like the player's design record.
struct DesignRecord {
    // The record type is local to this file, so the migration routines can only reach it as a
    // template argument, through these member names. Renaming a field breaks the build.
    std::string SavedTexturePath;
    std::string SavedMetallicTexturePath;
    std::string SavedNormalTexturePath;
};

// Gives each test an empty data folder of its own, named after the process and the test, so
// parallel runs do not meet and Files() can be compared with an exact list.
class ShoeTextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = engine::Application::persistentDataPath();
        dir = fs::temp_directory_path() /
              ("shoe-textures-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended abruptly may have left a folder of the same name, whose files
        // would upset the exact listings.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        // The path goes back first, so that it does not point to a folder that has just been
        // removed.
        engine::Application::SetPersistentDataPath(previous);
        fs::remove_all(dir);
    }

    // A w × h image whose pixels differ in every channel, alpha included.
    static std::shared_ptr<engine::Texture2D> Image(int w, int h, std::uint8_t seed) {
        // Pixel i is (seed + i, seed * 3 + i, 255 - i, 40 + i), each cut to 8 bits: with seed 7,
        // pixel 2 is (9, 23, 253, 42). Different seeds give different images, which lets a test
        // tell which one ended up in a file.
        auto t = std::make_shared<engine::Texture2D>(w, h);
        std::vector<engine::Color32> px;
        for (int i = 0; i < w * h; ++i)
            px.emplace_back(static_cast<std::uint8_t>(seed + i), static_cast<std::uint8_t>(seed * 3 + i),
                            static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(40 + i));
        t->SetPixels32(px);
        t->Apply();
        return t;
    }
    // The form in which both older file formats hold their images.
    static std::string Base64Png(const engine::Texture2D& t) { return engine::Base64::Encode(t.EncodeToPNG()); }
    void WriteFile(const std::string& name, const std::string& text) const {
        // Binary mode keeps the text byte for byte. The stream is a temporary, so the file is
        // closed at the end of the statement, before the code under test opens it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return fs::exists(dir / name); }
    // Lists folders as well as files, so leftover temporary files show up too. The sort is needed
    // because directory iteration has no fixed order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs a frame-stepped routine to its end; returns the number of waits it made.
    static int Run(engine::Routine routine) {
        // The first Resume starts the routine and is not counted. A routine that finishes without
        // suspending gives 0, and one that suspends twice gives 2.
        int waits = 0;
        routine.Resume();
        while (!routine.Done()) {
            routine.Resume();
            ++waits;
        }
        return waits;
    }

    fs::path dir;
    std::string previous;
};

} // namespace

TEST_F(ShoeTextureManagerTest, FullPathsLieDirectlyInTheDataFolder) {
    for (const std::string name : {"CurrentDesign.png", "CurrentDesign_Metallic.png", "CurrentDesign_Normal.png",
                                   "level_03_design_2.png", "level_03_design_2_Metallic.png"})
        EXPECT_EQ(ShoeTextureManager::GetFullTexturePath(name), (dir / name).string());
}

TEST_F(ShoeTextureManagerTest, NamesThatLeaveTheFolderAreTreatedAsMissing) {
    // A file outside the data folder that a tampered save might point at.
    std::ofstream(dir.parent_path() / "outside.png") << "x";
    // A real source file has to exist, otherwise the renames below would fail for lack of a source
    // and say nothing about the target name.
    const auto outside = ShoeTextureManager::SaveTexture("probe.png", Image(2, 2, 1).get());
    ASSERT_TRUE(outside);
    // The rule is stricter than staying inside the folder: "x..png" would stay there but contains
    // two dots in a row. The backslash and drive-letter names are refused on every platform, even
    // where they would be ordinary file names.
    for (const std::string name :
         {"../outside.png", "sub/probe.png", "/tmp/probe.png", "..", ".", "a\\probe.png", "C:probe.png", "x..png"}) {
        EXPECT_EQ(ShoeTextureManager::GetFullTexturePath(name), "") << name;
        // For "../outside.png" the file really exists, so null here can only come from the name
        // being refused.
        EXPECT_EQ(ShoeTextureManager::LoadTextureFile(name), nullptr) << name;
        EXPECT_FALSE(ShoeTextureManager::SaveTexture(name, Image(2, 2, 1).get())) << name;
        // A rename checks both of its names, so each bad one is tried as target and as source.
        EXPECT_FALSE(ShoeTextureManager::RenameTexture("probe.png", name)) << name;
        EXPECT_FALSE(ShoeTextureManager::RenameTexture(name, "moved.png")) << name;
    }
    EXPECT_TRUE(Exists("probe.png"));
    // None of the refused calls may have moved the probe or created anything beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"probe.png"});
    // This file lies in the parent folder, which TearDown does not clear.
    fs::remove(dir.parent_path() / "outside.png");
}

TEST_F(ShoeTextureManagerTest, SavedTextureLoadsBackWithAllFourChannels) {
    // Width and height differ, so swapping them would be noticed.
    auto image = Image(5, 3, 7);
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("CurrentDesign.png", image.get()));
    auto loaded = ShoeTextureManager::LoadTextureFile("CurrentDesign.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    // PNG is lossless, so the pixels must match exactly. The low alpha values would expose any
    // step that multiplies alpha into the colours or drops it.
    EXPECT_EQ(loaded->GetPixels32(), image->GetPixels32());
    EXPECT_FALSE(loaded->isLinear());

    // Saving again replaces the file and leaves no temporary file behind.
    auto second = Image(2, 2, 99);
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("CurrentDesign.png", second.get()));
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("CurrentDesign.png")->GetPixels32(), second->GetPixels32());
    EXPECT_EQ(Files(), std::vector<std::string>{"CurrentDesign.png"});
}

TEST_F(ShoeTextureManagerTest, FailedSaveReportsFalseAndLeavesNoNewFile) {
    EXPECT_FALSE(ShoeTextureManager::SaveTexture("CurrentDesign.png", nullptr));
    EXPECT_TRUE(Files().empty());
    // The target is a folder: the final rename fails, and the temporary file is cleaned up.
    fs::create_directory(dir / "Blocked.png");
    EXPECT_FALSE(ShoeTextureManager::SaveTexture("Blocked.png", Image(2, 2, 1).get()));
    EXPECT_EQ(Files(), std::vector<std::string>{"Blocked.png"});
    // The folder in the way must survive: a failed save clears away its own temporary file and
    // nothing else.
    EXPECT_TRUE(fs::is_directory(dir / "Blocked.png"));
}

TEST_F(ShoeTextureManagerTest, LoadingReturnsNullForAnythingMissingOrUndecodable) {
    engine::LogCapture capture;
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile(""), nullptr);
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("Nothing.png"), nullptr);
    WriteFile("Broken.png", "not an image at all");
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("Broken.png"), nullptr);
    // A file that cannot be decoded is left byte for byte as it was, neither deleted nor
    // rewritten.
    EXPECT_EQ(ReadFile("Broken.png"), "not an image at all");
    EXPECT_EQ(ShoeTextureManager::LoadBytesIntoTexture2D({}), nullptr);
    // These are only the first four of the eight signature bytes that open a PNG, so the data ends
    // before any header.
    EXPECT_EQ(ShoeTextureManager::LoadBytesIntoTexture2D({0x89, 'P', 'N', 'G'}), nullptr);
}

TEST_F(ShoeTextureManagerTest, RefusalsNameTheFileAndTheReason) {
    const std::string png = [] {
        const std::vector<std::uint8_t> bytes = Image(4, 4, 9)->EncodeToPNG();
        return std::string(bytes.begin(), bytes.end());
    }();
    // The same small file declaring a huge image: refused from its header, nothing is decoded.
    std::string huge = png;
    // In a PNG the width starts at byte 16 and the height at byte 20, each four bytes with the
    // highest first. The bytes 00 00 40 00 make 0x4000 = 16384. The header's checksum is not
    // adjusted, so the size has to be refused before a decoder would notice the mismatch.
    for (const std::size_t at : {16u, 20u}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x40; // 16384
        huge[at + 3] = 0;
    }
    WriteFile("Huge.png", huge);
    // The front half keeps the header with its valid 4x4 size, so this file passes the size check
    // and fails only in decoding.
    WriteFile("Cut.png", png.substr(0, png.size() / 2));
    WriteFile("Small.png", png);
    const struct Case {
        const char* file;
        bool loads;
        engine::LogLevel level;
        std::string message;
    } cases[] = {
        {"Huge.png", false, engine::LogLevel::Error, "Huge.png\" is 16384x16384, larger than the design texture's 1024x1024"},
        {"Cut.png", false, engine::LogLevel::Error, "Cut.png': PNG decoding failed"},
        {"Nothing.png", false, engine::LogLevel::Warning, "Nothing.png\" is missing"},
        {"Small.png", true, engine::LogLevel::Error, ""},
    };
    // Level and message matter only for the rows that must fail. A missing file is just a warning,
    // while one that exists but cannot be used is an error. The row that loads must log no error
    // at all.
    for (const Case& c : cases) {
        engine::LogCapture capture;
        const auto texture = ShoeTextureManager::LoadTextureFile(c.file);
        EXPECT_EQ(texture != nullptr, c.loads) << c.file;
        if (c.loads) {
            EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << c.file;
            EXPECT_EQ(texture->width(), 4);
        } else {
            // The message has to carry the full path as well as the reason, and the two are
            // checked separately.
            EXPECT_TRUE(capture.Contains(c.level, (dir / c.file).string())) << c.file;
            EXPECT_TRUE(capture.Contains(c.level, c.message)) << c.file;
        }
    }
    // A design no larger than the paint it goes into: an explicit ceiling is honoured too.
    engine::LogCapture capture;
    // The same 4x4 file that loaded under the default limit is refused under a limit of 2x2.
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("Small.png", 2, 2), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is 4x4, larger than the design texture's 2x2"));
}

// KeepAside renames the file and returns the new name, putting a stamp between stem and extension:
// "L_D.png" becomes "L_D.kept-", the stamp, then ".png". An empty result means that nothing was
// moved.
TEST_F(ShoeTextureManagerTest, KeepAsideMovesAFileOutOfTheWayUnderAStampedName) {
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("L_D.png", Image(2, 2, 5).get()));
    const std::string original = ReadFile("L_D.png");
    const std::string kept = ShoeTextureManager::KeepAside("L_D.png");
    ASSERT_FALSE(kept.empty());
    // A match at position 0 means that the name starts with this prefix.
    EXPECT_EQ(kept.rfind("L_D.kept-", 0), 0u) << kept;
    EXPECT_EQ(fs::path(kept).extension(), ".png");
    EXPECT_FALSE(Exists("L_D.png"));
    EXPECT_EQ(ReadFile(kept), original);

    // A second file kept within the same second gets a counter, never the first one's name.
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("L_D.png", Image(2, 2, 6).get()));
    const std::string second = ShoeTextureManager::KeepAside("L_D.png");
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, kept);
    // Had both calls picked the same name, the second rename would have replaced the first kept
    // file.
    EXPECT_EQ(ReadFile(kept), original);
    EXPECT_EQ(ShoeTextureManager::KeepAside("Nothing.png"), "");
}

TEST_F(ShoeTextureManagerTest, RenameReplacesTheTargetOrFailsWithoutChange) {
    // The two images differ in size, so their files differ and the later comparison shows which
    // one survived.
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("CurrentDesign.png", Image(2, 2, 1).get()));
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("L_D.png", Image(3, 3, 2).get()));
    const std::string fresh = ReadFile("CurrentDesign.png");
    EXPECT_TRUE(ShoeTextureManager::RenameTexture("CurrentDesign.png", "L_D.png"));
    EXPECT_FALSE(Exists("CurrentDesign.png"));
    EXPECT_EQ(ReadFile("L_D.png"), fresh);

    // The source is gone after the first rename, so this one must fail, and it must do so without
    // removing the existing target first.
    EXPECT_FALSE(ShoeTextureManager::RenameTexture("CurrentDesign.png", "L_D.png"));
    EXPECT_EQ(ReadFile("L_D.png"), fresh);
    EXPECT_EQ(Files(), std::vector<std::string>{"L_D.png"});
}

// Follows a design from its temporary names to its committed ones, twice. The second round has to
// replace the first round's files, leaving three and not six.
TEST_F(ShoeTextureManagerTest, CommittingADesignTwiceKeepsOneSetTheNewest) {
    const std::string level = "level_07", design = "design_1";
    const SavedShoeTexturePaths temp{"CurrentDesign.png", "CurrentDesign_Metallic.png", "CurrentDesign_Normal.png"};
    const SavedShoeTexturePaths committed{level + "_" + design + ".png", level + "_" + design + "_Metallic.png",
                                          level + "_" + design + "_Normal.png"};
    std::shared_ptr<engine::Texture2D> newest;
    for (std::uint8_t round = 0; round < 2; ++round) {
        // Seeds 10 and 11 make the two rounds' albedo images differ, so the final check can tell
        // the second from the first.
        newest = Image(4, 4, static_cast<std::uint8_t>(10 + round));
        ASSERT_TRUE(ShoeTextureManager::SaveTexture(temp.AlbedoFilePath, newest.get()));
        ASSERT_TRUE(ShoeTextureManager::SaveTexture(temp.MetallicFilePath, Image(4, 4, 50).get()));
        ASSERT_TRUE(ShoeTextureManager::SaveTexture(temp.NormalFilePath, Image(4, 4, 60).get()));
        EXPECT_TRUE(ShoeTextureManager::RenameTexture(temp.AlbedoFilePath, committed.AlbedoFilePath));
        EXPECT_TRUE(ShoeTextureManager::RenameTexture(temp.MetallicFilePath, committed.MetallicFilePath));
        EXPECT_TRUE(ShoeTextureManager::RenameTexture(temp.NormalFilePath, committed.NormalFilePath));
    }
    // The plain name sorts first because '.' comes before '_' in character order.
    EXPECT_EQ(Files(), (std::vector<std::string>{"level_07_design_1.png", "level_07_design_1_Metallic.png",
                                                 "level_07_design_1_Normal.png"}));
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile(committed.AlbedoFilePath)->GetPixels32(), newest->GetPixels32());
}

TEST_F(ShoeTextureManagerTest, Base64DecodingRejectsEmptyAndMalformedText) {
    engine::LogCapture capture;
    // Empty text counts as a failure, not as a valid result of zero bytes.
    EXPECT_FALSE(ShoeTextureManager::ConvertBase64ToBytes(""));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Loading texture with no base64 data"));
    EXPECT_FALSE(ShoeTextureManager::ConvertBase64ToBytes("***"));
    EXPECT_EQ(ShoeTextureManager::ConvertBase64ToBytes("AQID"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ShoeTextureManagerTest, ExtensionsAndNameReplacement) {
    // Only the end of the name counts, and case matters: a ".png" added after the old extension,
    // or a lower-case t in "multitex", makes the answer false.
    EXPECT_TRUE(ShoeTextureManager::IsLegacyTextureFileName("a_b.texsav"));
    EXPECT_FALSE(ShoeTextureManager::IsLegacyTextureFileName("a_b.texsav.png"));
    EXPECT_TRUE(ShoeTextureManager::IsMultiTexTextureFileName("a_b.multiTex"));
    EXPECT_FALSE(ShoeTextureManager::IsMultiTexTextureFileName("a_b.multitex"));
    // Every occurrence is replaced, not only the one at the end.
    EXPECT_EQ(ShoeTextureManager::ReplaceAll("x.texsav.texsav", ".texsav", ".png"), "x.png.png");
}

// A .texsav file is a JSON object that maps layer names to Base64 PNGs. With one layer the result
// is that image unchanged, and only the first path in the record is rewritten.
TEST_F(ShoeTextureManagerTest, LegacySingleLayerBecomesThatImage) {
    auto image = Image(4, 3, 5);
    WriteFile("L_D.texsav", nlohmann::ordered_json{{"base", Base64Png(*image)}}.dump());
    DesignRecord record{"L_D.texsav", "keep_m", "keep_n"};
    EXPECT_GE(Run(ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(record)), 1);
    EXPECT_EQ(record.SavedTexturePath, "L_D.png");
    EXPECT_EQ(record.SavedMetallicTexturePath, "keep_m");
    EXPECT_EQ(record.SavedNormalTexturePath, "keep_n");
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("L_D.png")->GetPixels32(), image->GetPixels32());
    // The old file is kept after a successful migration.
    EXPECT_TRUE(Exists("L_D.texsav"));
}

// Layers are stacked in file order, and a pixel of a later layer counts as paint only if it
// differs from that layer's pixel at (0, 0).
TEST_F(ShoeTextureManagerTest, LegacyLaterLayersOverwriteOnlyWhereTheyDifferFromTheirCorner) {
    auto base = std::make_shared<engine::Texture2D>(3, 2);
    base->SetPixels32(std::vector<engine::Color32>(6, engine::Color32(10, 20, 30, 255)));
    auto layer = std::make_shared<engine::Texture2D>(3, 2);
    std::vector<engine::Color32> px(6, engine::Color32(0, 0, 0, 0)); // corner (0, 0) is the background
    // Index 4 in a 3-wide image is row 1, column 1, since 1 * 3 + 1 = 4.
    px[4] = engine::Color32(200, 0, 0, 255);                         // pixel (1, 1)
    layer->SetPixels32(px);
    // The names are chosen so that file order and alphabetical order disagree. A JSON type that
    // sorts its keys would put "a_paint" at the bottom and give another picture, so ordered_json
    // is needed.
    WriteFile("L_D.texsav", nlohmann::ordered_json{{"z_base", Base64Png(*base)}, {"a_paint", Base64Png(*layer)}}.dump());
    DesignRecord record{"L_D.texsav", "", ""};
    Run(ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(record));
    ASSERT_EQ(record.SavedTexturePath, "L_D.png");
    auto combined = ShoeTextureManager::LoadTextureFile("L_D.png");
    ASSERT_TRUE(combined);
    // Only pixel 4 differs from the corner and turns red. The other five equal it and let the base
    // colour through.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(combined->GetPixels32()[i], i == 4 ? engine::Color32(200, 0, 0, 255) : engine::Color32(10, 20, 30, 255))
            << i;
}

TEST_F(ShoeTextureManagerTest, LegacyWithAnExistingPngIsOnlyRelinked) {
    // The content is broken on purpose: if the migration tried to read it, an error would be
    // logged and the path left unchanged.
    WriteFile("L_D.texsav", "{ this would not even parse");
    ASSERT_TRUE(ShoeTextureManager::SaveTexture("L_D.png", Image(2, 2, 3).get()));
    const std::string before = ReadFile("L_D.png");
    engine::LogCapture capture;
    DesignRecord record{"L_D.texsav", "", ""};
    // No waits, because the PNG already exists and only the name in the record changes.
    EXPECT_EQ(Run(ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(record)), 0);
    EXPECT_EQ(record.SavedTexturePath, "L_D.png");
    EXPECT_EQ(ReadFile("L_D.png"), before);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ShoeTextureManagerTest, CorruptLegacyFilesAreLoggedAndLeftAlone) {
    auto image = Image(2, 2, 1);
    // Each text fails at a later point than the ones before: parsing, the JSON shape, the value
    // type, the Base64, the image data. The last has a good first layer and an empty second, which
    // must reject the whole file instead of writing half a picture.
    const std::string cases[] = {
        "{ not json",
        "[1, 2, 3]",
        "{}",
        nlohmann::ordered_json{{"base", 42}}.dump(),
        nlohmann::ordered_json{{"base", "@@not base64@@"}}.dump(),
        nlohmann::ordered_json{{"base", engine::Base64::Encode(std::string("plain text"))}}.dump(),
        nlohmann::ordered_json{{"base", Base64Png(*image)}, {"layer", ""}}.dump(),
    };
    for (const std::string& text : cases) {
        WriteFile("L_D.texsav", text);
        engine::LogCapture capture;
        DesignRecord record{"L_D.texsav", "m", "n"};
        Run(ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(record));
        // The record keeps the old name, so it still points to a file that exists.
        EXPECT_EQ(record.SavedTexturePath, "L_D.texsav") << text;
        EXPECT_EQ(record.SavedMetallicTexturePath, "m");
        EXPECT_FALSE(Exists("L_D.png")) << text;
        EXPECT_EQ(ReadFile("L_D.texsav"), text);
        EXPECT_GT(capture.Count(engine::LogLevel::Error), 0u) << text;
    }
}

TEST_F(ShoeTextureManagerTest, MigrationsIgnoreRecordsThatDoNotApply) {
    const DesignRecord cases[] = {
        {"L_D.png", "", ""},            // not a legacy name
        {"Missing.texsav", "", ""},     // file gone
        {"Missing.multiTex", "", ""},   // file gone
        {"../L_D.texsav", "", ""},      // outside the data folder
        {"../L_D.multiTex", "", ""},
    };
    // A real file outside the folder, so that the first "../" record is turned down for its name
    // and not because nothing is there.
    std::ofstream(dir.parent_path() / "L_D.texsav") << "{}";
    for (const DesignRecord& c : cases) {
        DesignRecord record = c;
        // Both migrations run on every record, so each must also ignore names that belong to the
        // other format.
        EXPECT_EQ(Run(ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(record)), 0);
        EXPECT_EQ(Run(ShoeTextureManager::UpdateFromMultiTexTexturePathToPNG(record)), 0);
        EXPECT_EQ(record.SavedTexturePath, c.SavedTexturePath);
    }
    EXPECT_TRUE(Files().empty());
    // Lies outside the test's own folder, so it has to be removed by hand.
    fs::remove(dir.parent_path() / "L_D.texsav");
}

TEST_F(ShoeTextureManagerTest, MultiTexBecomesThreePngs) {
    // Three different seeds, so that textures written under each other's names would be caught.
    auto albedo = Image(3, 3, 1), metallic = Image(3, 3, 2), normal = Image(3, 3, 3);
    WriteFile("L_D.multiTex", nlohmann::ordered_json{{"AlbedoTexData", Base64Png(*albedo)},
                                                     {"MetallicTexData", Base64Png(*metallic)},
                                                     {"NormalTexData", Base64Png(*normal)}}
                                  .dump());
    DesignRecord record{"L_D.multiTex", "", ""};
    // The exact wait count is part of the check: two suspensions for three textures.
    EXPECT_EQ(Run(ShoeTextureManager::UpdateFromMultiTexTexturePathToPNG(record)), 2);
    EXPECT_EQ(record.SavedTexturePath, "L_D.png");
    EXPECT_EQ(record.SavedMetallicTexturePath, "L_D_Metallic.png");
    EXPECT_EQ(record.SavedNormalTexturePath, "L_D_Normal.png");
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("L_D.png")->GetPixels32(), albedo->GetPixels32());
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("L_D_Metallic.png")->GetPixels32(), metallic->GetPixels32());
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile("L_D_Normal.png")->GetPixels32(), normal->GetPixels32());
    EXPECT_TRUE(Exists("L_D.multiTex"));
}

// Both ways of having no data are covered: the metallic key is absent and the normal value is
// null. Neither is an error, and the derived names are recorded although no file is written for
// them.
TEST_F(ShoeTextureManagerTest, MultiTexWithoutMetallicStillRecordsItsName) {
    auto albedo = Image(2, 2, 1);
    WriteFile("L_D.multiTex",
              nlohmann::ordered_json{{"AlbedoTexData", Base64Png(*albedo)}, {"NormalTexData", nullptr}}.dump());
    DesignRecord record{"L_D.multiTex", "", ""};
    Run(ShoeTextureManager::UpdateFromMultiTexTexturePathToPNG(record));
    EXPECT_EQ(record.SavedMetallicTexturePath, "L_D_Metallic.png");
    EXPECT_EQ(record.SavedNormalTexturePath, "L_D_Normal.png");
    EXPECT_FALSE(Exists("L_D_Metallic.png"));
    // A recorded name without a file is acceptable because loading it just gives null.
    EXPECT_EQ(ShoeTextureManager::LoadTextureFile(record.SavedMetallicTexturePath), nullptr);
    EXPECT_TRUE(ShoeTextureManager::LoadTextureFile(record.SavedTexturePath));
}

TEST_F(ShoeTextureManagerTest, CorruptMultiTexFilesAreLoggedAndLeftAlone) {
    // In the last case the albedo is valid and only the normal data is bad. Together with the file
    // listing below, it shows that a failure in a later texture leaves no PNG of an earlier one
    // behind.
    const std::string cases[] = {
        "not json",
        "\"a string\"",
        nlohmann::ordered_json{{"AlbedoTexData", 7}}.dump(),
        nlohmann::ordered_json{{"AlbedoTexData", "%%%"}}.dump(),
        nlohmann::ordered_json{{"AlbedoTexData", Base64Png(*Image(2, 2, 1))},
                               {"NormalTexData", engine::Base64::Encode(std::string("nope"))}}
            .dump(),
    };
    for (const std::string& text : cases) {
        WriteFile("L_D.multiTex", text);
        engine::LogCapture capture;
        DesignRecord record{"L_D.multiTex", "m", "n"};
        Run(ShoeTextureManager::UpdateFromMultiTexTexturePathToPNG(record));
        // All three names stay as they were, so the record never mixes old and new paths.
        EXPECT_EQ(record.SavedTexturePath, "L_D.multiTex") << text;
        EXPECT_EQ(record.SavedMetallicTexturePath, "m") << text;
        EXPECT_EQ(record.SavedNormalTexturePath, "n") << text;
        EXPECT_EQ(Files(), std::vector<std::string>{"L_D.multiTex"}) << text;
        EXPECT_GT(capture.Count(engine::LogLevel::Error), 0u) << text;
    }
}
