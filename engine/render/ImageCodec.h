#pragma once
// PNG and JPEG encoding and decoding of RGBA8 images. Pixels are laid out bottom row first, as the
// textures hold them; files store the top row first, so rows are flipped here.

#include "engine/math/Color32.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An image decoded from bytes, bottom row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

class ImageCodec {
public:
    /// Largest width or height accepted from a file; bigger images are refused rather than allocated.
    static constexpr int MaxDimension = 16384;

    /// Decodes PNG or JPEG bytes (told apart by their signature). On failure returns false, leaves
    /// `out` untouched and puts a readable reason in `error`.
    static bool Decode(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);
    /// The width and height a PNG or JPEG declares in its header, read without decoding any pixel,
    /// so a caller can refuse an image before paying for its memory. False (with a reason) for bytes
    /// that are neither or whose header is cut short.
    static bool PeekSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error);
    /// 8-bit RGBA PNG, rows written top first; an empty vector when encoding failed.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);
    /// The same, as 8-bit RGB without an alpha channel when `withAlpha` is false.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels,
                                               bool withAlpha);
    /// Baseline RGB JPEG at `quality` 1..100 (alpha dropped); an empty vector when encoding failed.
    static std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<Color32>& pixels,
                                                int quality);

private:
    static bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);
    static bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);
};

} // namespace engine
