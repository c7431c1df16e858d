/*
 * Checks texture decoding and encoding, pixel access, the tracking of changed rows, and sprite
 * geometry. Image tests load bytes into a texture of another size, which must take on the size of
 * the image, or feed it broken bytes, which must leave it as it was. Pixel writes become visible
 * to the uploader in two steps: Apply publishes the range of rows written, and ClearDirtyRows
 * marks them as uploaded. Render texture reads go through the active target, which is shared state
 * set before the read and cleared after it.
 */
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

using namespace engine;

namespace {

// A small JPEG written straight with the library, so decoding is not only tested against our encoder.
std::vector<std::uint8_t> WriteJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // Must be set before jpeg_create_compress, which already reports its errors through it. The
    // standard handler ends the process on a fatal error.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer and size 0, the library allocates the memory itself and updates
    // both variables.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality, so
    // jpeg_set_quality comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The image is one solid colour, so a single row serves for each scanline.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the buffer, hence the separate free.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

} // namespace

TEST(Texture2DTest, PngRoundTripKeepsEveryChannelIncludingTransparency) {
    Texture2D texture(3, 2);
    // Pixels with alpha 0 or 1 still carry colour, such as (10, 20, 30, 0). An encoder that
    // premultiplied or dropped hidden colour would lose it.
    const std::vector<Color32> pixels{
        {255, 0, 0, 255}, {10, 20, 30, 0}, {200, 100, 50, 128}, // bottom row
        {0, 0, 0, 0},     {1, 2, 3, 1},    {90, 180, 255, 254}, // top row
    };
    texture.SetPixels32(pixels);
    texture.Apply();
    const auto png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.GetPixels32(), pixels);
    // Row 0 is the bottom row on both sides of the file.
    EXPECT_EQ(Color32(loaded.GetPixel(0, 0)), Color32(255, 0, 0, 255));
}

TEST(Texture2DTest, DecodesJpeg) {
    const auto bytes = WriteJpeg(16, 8, 200, 40, 90);
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(bytes));
    EXPECT_EQ(texture.width(), 16);
    EXPECT_EQ(texture.height(), 8);
    const Color32 c = texture.GetPixel(7, 3);
    // JPEG is lossy, so each channel may be off by 3. The format has no alpha, and the pixels come
    // out opaque.
    EXPECT_NEAR(c.r, 200, 3);
    EXPECT_NEAR(c.g, 40, 3);
    EXPECT_NEAR(c.b, 90, 3);
    EXPECT_EQ(c.a, 255);
}

TEST(Texture2DTest, BadBytesFailWithALogAndKeepTheTexture) {
    Texture2D texture(2, 2);
    texture.name = "swatch";
    texture.SetPixel(1, 1, Color::red());
    texture.Apply();
    auto png = texture.EncodeToPNG();
    // The last two begin with a valid signature, so the format is recognised and the decoder
    // itself has to fail. Twenty bytes of PNG end inside the header chunk.
    const std::vector<std::vector<std::uint8_t>> inputs{
        {},
        {1, 2, 3, 4, 5},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 20), // truncated PNG
        std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0},  // truncated JPEG
    };
    for (const auto& bytes : inputs) {
        // A new capture per input, so an error logged for an earlier one cannot satisfy the check.
        LogCapture capture;
        EXPECT_FALSE(texture.LoadImage(bytes));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "swatch"));
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(Color32(texture.GetPixel(1, 1)), Color32(255, 0, 0, 255));
    }
}

TEST(Texture2DTest, ApplyPublishesOnlyTheWrittenRows) {
    Texture2D texture(4, 10);
    texture.ClearDirtyRows(); // the backend uploaded the new texture
    const auto version = texture.Version();

    texture.SetPixel(0, 3, Color::white());
    texture.SetPixel(2, 6, Color::white());
    EXPECT_FALSE(texture.DirtyRows().has_value()); // not published before Apply
    texture.Apply();
    EXPECT_GT(texture.Version(), version);
    ASSERT_TRUE(texture.DirtyRows().has_value());
    EXPECT_EQ(texture.DirtyRows()->first, 3);
    // The range is inclusive and continuous: rows 4 and 5 belong to it although nothing was
    // written there.
    EXPECT_EQ(texture.DirtyRows()->last, 6);

    // A second Apply before the upload widens the range.
    texture.SetPixels(0, 8, 2, 2, std::vector<Color>(4, Color::black()));
    texture.Apply();
    EXPECT_EQ(texture.DirtyRows()->first, 3);
    // The block starts at row 8 and is 2 high, so it ends at row 9; joined with the pending 3 to 6
    // this gives 3 to 9.
    EXPECT_EQ(texture.DirtyRows()->last, 9);

    texture.ClearDirtyRows();
    texture.SetPixel(-1, 2, Color::white()); // outside: nothing written
    texture.Apply();
    EXPECT_FALSE(texture.DirtyRows().has_value());
}

TEST(Texture2DTest, WrapModesForReadsOutsideTheTexture) {
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, Color::red());
    texture.SetPixel(1, 0, Color::blue());
    texture.wrapMode = TextureWrapMode::Clamp;
    // With a width of 2, clamping takes x = 5 to 1 and x = -3 to 0.
    EXPECT_EQ(texture.GetPixel(5, 0), Color::blue());
    EXPECT_EQ(texture.GetPixel(-3, 0), Color::red());
    texture.wrapMode = TextureWrapMode::Repeat;
    EXPECT_EQ(texture.GetPixel(2, 0), Color::red());
    // Repeat must wrap negatives upwards, -1 to 1; the plain C++ remainder of -1 by 2 would be -1.
    EXPECT_EQ(texture.GetPixel(-1, 0), Color::blue());
}

TEST(Texture2DTest, ReadPixelsCopiesFromARenderTexture) {
    auto target = std::make_shared<RenderTexture>(4, 4);
    target->Clear(Color32(0, 0, 0, 255));
    // Pixels are stored row by row, so the index is y * width + x.
    target->Pixels()[1 * 4 + 2] = Color32(9, 8, 7, 6); // (2, 1)
    RenderTexture::SetActive(target);
    Texture2D copy(4, 4);
    copy.ClearDirtyRows();
    copy.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    copy.Apply();
    // The active target outlives this test unless it is reset, and would be seen by later ones.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(Color32(copy.GetPixel(2, 1)), Color32(9, 8, 7, 6));
    EXPECT_EQ(copy.DirtyRows()->first, 0);
    EXPECT_EQ(copy.DirtyRows()->last, 3);
}

TEST(SpriteTest, SizeAndPivot) {
    auto texture = std::make_shared<Texture2D>(200, 100);
    auto sprite =
        Sprite::Create(texture, Rect(0, 0, 200, 100), Vector2(0, 0), 100.0f, Vector4(10, 10, 10, 10));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
    // 200 by 100 pixels at 100 per unit make 2 by 1 units. With the pivot in the lower left
    // corner, the centre lies half of that away.
    EXPECT_EQ(sprite->bounds().center, Vector3(1.0f, 0.5f, 0));
    EXPECT_EQ(sprite->bounds().size(), Vector3(2.0f, 1.0f, 0));
    LogCapture capture;
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "texture is null"));
}
