/*
 * Checks the path from SVG text to texture and sprite. The first tests call SvgRasterizer directly
 * on text in memory and inspect single pixels. The SvgFolder tests go through SpriteAssets, which
 * turns sprite paths into files below the assets root and caches the results. Root and cache are
 * shared by the whole process, so the fixture swaps them for each test and puts the root back. The
 * last test draws every icon that ships with the program.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/assets/SvgRasterizer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// Copies the characters alone, without a terminating null.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A red square in the middle of a transparent 64 x 32 document.
const std::string kWideSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32" width="64" height="32">)"
    R"(<rect x="24" y="8" width="16" height="16" fill="#FF0000"/></svg>)";

class SvgFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root has to be read before it is replaced, or TearDown could not restore it.
        previousRoot = Resources::AssetsRoot();
        root = std::filesystem::temp_directory_path() /
               ("svg_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "icons");
        std::filesystem::create_directories(root / "sprites" / "names");
        Resources::SetAssetsRoot(root.string());
        // Clearing the cache after the change of root keeps sprites from an earlier root out of
        // this test.
        SpriteAssets::ClearCache();
    }
    void TearDown() override {
        // Sprites made from the temporary files are dropped so that later tests cannot be served
        // from them.
        SpriteAssets::ClearCache();
        Resources::SetAssetsRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        // Binary mode writes the text byte for byte, without translating line ends.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::filesystem::path root;
    std::string previousRoot;
};

} // namespace

TEST(SvgRasterizer, DrawsAtTheAskedSizeWithStraightAlpha) {
    // The document is 64 x 32, so 128 x 64 doubles it, and the red square covers columns 48 to 79
    // and rows 16 to 47.
    auto texture = SvgRasterizer::Rasterize(Bytes(kWideSquare), 128, 64, "wide.svg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 128);
    EXPECT_EQ(texture->height(), 64);
    const auto pixels = texture->GetPixels32();
    const Color32 corner = pixels[0];
    EXPECT_EQ(corner.a, 0) << "background stays transparent";
    // Row 32, column 64 of a 128 wide image, well inside the square.
    const Color32 centre = pixels[32 * 128 + 64];
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.a, 255);
    // The edge of the square is partly covered: its colour stays red, only alpha drops.
    const Color32 edge = pixels[32 * 128 + 48];
    // Column 48 is the first one of the square and may be fully covered, so the colour is checked
    // only if alpha is partial. With premultiplied colour, a half covered pixel would have a red
    // of about 128.
    if (edge.a > 0 && edge.a < 255) {
        EXPECT_GE(edge.r, 250);
    }
}

TEST(SvgRasterizer, HalfTransparentFillKeepsItsColour) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                            R"(<rect width="8" height="8" fill="#3366CC" fill-opacity="0.5"/></svg>)";
    auto texture = SvgRasterizer::Rasterize(Bytes(svg), 8, 8, "half.svg");
    // Index 27 is row 3, column 3 of the 8 x 8 image, away from every edge.
    const Color32 pixel = texture->GetPixels32()[27];
    // Half of 255 is 127.5, so 127 and 128 are both accepted. Red has to stay near 0x33, which is
    // 51; multiplied by alpha it would be about 26.
    EXPECT_NEAR(pixel.a, 128, 1);
    EXPECT_NEAR(pixel.r, 0x33, 2);
    EXPECT_NEAR(pixel.g, 0x66, 2);
    EXPECT_NEAR(pixel.b, 0xCC, 2);
}

TEST(SvgRasterizer, BottomRowComesFirst) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)"
                            R"(<rect width="4" height="1" fill="#00FF00"/></svg>)"; // top strip
    auto texture = SvgRasterizer::Rasterize(Bytes(svg), 4, 4, "strip.svg");
    // Index 12 is the first pixel of row 3. SVG counts y downwards while the texture's rows go
    // upwards, so the strip at y = 0 lands in the last of the four rows.
    EXPECT_EQ(texture->GetPixels32()[3 * 4].a, 255) << "the top strip is the last row";
    EXPECT_EQ(texture->GetPixels32()[0].a, 0);
}

TEST(SvgRasterizer, BadInputNamesTheFile) {
    struct Case {
        const char* name;
        std::string svg;
        int width;
    };
    // The last two cases pair a valid drawing with a bad width, so only the size can be the cause
    // of the error.
    const Case cases[] = {
        {"not xml", "this is not a vector file", 16},
        {"unclosed", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect)", 16},
        {"empty", "", 16},
        {"zero size", kWideSquare, 0},
        {"huge", kWideSquare, SvgRasterizer::MaxEdge + 1},
    };
    for (const Case& c : cases) {
        try {
            SvgRasterizer::Rasterize(Bytes(c.svg), c.width, 16, "icons/broken_icon.svg");
            // Reached only if no error was thrown. An exception of a type other than AssetError
            // escapes the handler below and fails the test as well.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("icons/broken_icon.svg"), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST_F(SvgFolder, IconPathReadsTheIconFolderAndCachesPerSize) {
    Write("icons/wide.svg", kWideSquare);
    // The path starts with sprites/icons/, yet the file lies in icons/ directly below the root.
    // The 64 x 32 drawing scaled to a longer edge of 32 gives 32 x 16.
    auto small = SpriteAssets::Load("sprites/icons/wide", 32);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->rect().width, 32.0f);
    EXPECT_EQ(small->rect().height, 16.0f) << "aspect kept, longer edge at the asked size";
    EXPECT_EQ(small->name, "sprites/icons/wide");
    // Comparing the pointers shows that the cached object itself comes back and not an equal copy.
    EXPECT_EQ(SpriteAssets::Load("sprites/icons/wide", 32), small) << "same size is the cached sprite";
    auto large = SpriteAssets::Load("sprites/icons/wide", 256);
    ASSERT_TRUE(large);
    EXPECT_NE(large, small);
    EXPECT_EQ(large->texture()->width(), 256);
}

TEST_F(SvgFolder, OtherSpritePathsReadTheSpritesFolder) {
    // Outside sprites/icons/ the sprite path is the file path below the root, with .svg added.
    Write("sprites/names/Plate.svg", kWideSquare);
    EXPECT_TRUE(SpriteAssets::Exists("sprites/names/Plate"));
    EXPECT_TRUE(SpriteAssets::Load("sprites/names/Plate"));
}

TEST_F(SvgFolder, MissingUnsafeAndMalformedReadAsNone) {
    Write("icons/broken.svg", "<svg");
    // The capture has to exist before the loads whose messages it is asked about.
    LogCapture capture;
    EXPECT_FALSE(SpriteAssets::Load("sprites/icons/missing"));
    // A missing file is only a warning, while the malformed one further down is logged as an
    // error.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "sprites/icons/missing"));
    EXPECT_FALSE(SpriteAssets::Exists("sprites/icons/../Content/x"));
    EXPECT_FALSE(SpriteAssets::Load("sprites/../icons/broken"));
    EXPECT_FALSE(SpriteAssets::Load("sprites/icons/broken"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken.svg")) << "the malformed file is named";
}

TEST_F(SvgFolder, GeneratorServesItsPrefix) {
    int calls = 0;
    // The generator holds a reference to the local counter, so it has to be unregistered before
    // the test returns.
    SpriteAssets::RegisterGenerator("sprites/made/", [&calls](const std::string&, int size) {
        ++calls;
        auto texture = std::make_shared<Texture2D>(size, size);
        return Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
    });
    // Any name below the prefix exists. The count of 1 at the end also shows that this question
    // does not run the generator.
    EXPECT_TRUE(SpriteAssets::Exists("sprites/made/anything"));
    EXPECT_TRUE(SpriteAssets::Load("sprites/made/anything", 20));
    SpriteAssets::Load("sprites/made/anything", 20);
    EXPECT_EQ(calls, 1);
    SpriteAssets::UnregisterGenerator("sprites/made/");
    // A name that was not loaded before is used, so a cached sprite cannot influence the answer.
    EXPECT_FALSE(SpriteAssets::Exists("sprites/made/other"));
}

TEST(ShippedIcons, EveryIconRasterizes) {
    // No fixture is used here, so the root is the regular assets folder.
    const std::filesystem::path icons = std::filesystem::path(Resources::AssetsRoot()) / "icons";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(icons)) {
        if (entry.path().extension() != ".svg") continue;
        auto texture = SvgRasterizer::RasterizeFile(entry.path().string(), 48, 48);
        bool drawn = false;
        // One pixel with some alpha is enough; this catches files that parse but draw nothing.
        for (const Color32& pixel : texture->GetPixels32()) drawn = drawn || pixel.a > 0;
        EXPECT_TRUE(drawn) << entry.path() << " draws nothing";
        ++count;
    }
    // These names have to be present, and further icons in the folder are allowed.
    for (const char* required : {"coin", "star", "star_outline", "lock", "brush", "palette", "premium_paint", "laces",
                                 "box", "tick", "cross", "arrow_left", "arrow_right", "play", "settings", "gift",
                                 "vip_crown", "ad_video", "share", "home", "store", "trophy", "shop", "close",
                                 "hand_pointer", "rotate", "zoom"})
        EXPECT_TRUE(std::filesystem::exists(icons / (std::string(required) + ".svg"))) << required;
    // Without this, a folder holding no SVG files would pass the loop above unnoticed.
    EXPECT_GT(count, 0);
}
