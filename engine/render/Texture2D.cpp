/*
 * Keeps a texture's pixels in one row-by-row array on the CPU and tracks which rows a backend has
 * to upload. Pixel writes change the array at once but only widen the pending row range; Apply
 * merges that range into the dirty one and bumps the version. Reinitialize and LoadImage replace
 * the whole array and announce it themselves, without Apply. GetPixel wraps its coordinates, while
 * block reads clip theirs.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SizeInRange(int value) {
    return value >= 1 && value <= ImageCodec::MaxDimension;
}

// Logs a bad size but still returns the nearest valid one, because the constructor's initializer
// list needs a usable value: 0 becomes 1.
int CheckedSize(int value, const char* what) {
    if (SizeInRange(value)) return value;
    Log::Error(std::string("Texture2D ") + what + " " + std::to_string(value) + " is out of range 1.." +
               std::to_string(ImageCodec::MaxDimension));
    return std::clamp(value, 1, ImageCodec::MaxDimension);
}

int WrapIndex(int value, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Repeat: {
        // The remainder takes the sign of the value, so with size 4 an index of -1 stays -1 and is
        // moved up to 3.
        int m = value % size;
        return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
        // One period is the row forwards, then backwards. With size 4, index 5 gives 8 - 1 - 5 =
        // 2, and -1 becomes 7 and then 0.
        const int period = size * 2;
        int m = value % period;
        if (m < 0) m += period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
        // Reflects once below zero: -1 maps to 0 and -3 to 2. Anything further out, on either
        // side, stays on the last texel.
        int m = value < 0 ? -value - 1 : value;
        return std::min(m, size - 1);
    }
    case TextureWrapMode::Clamp:
    default:
        return std::clamp(value, 0, size - 1);
    }
}

} // namespace

// The base is built first, so the array is sized from the corrected texWidth and texHeight, not
// from the arguments.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture(CheckedSize(width, "width"), CheckedSize(height, "height")),
      pixels(static_cast<std::size_t>(texWidth) * texHeight, Color32(0, 0, 0, 0)), textureFormat(format),
      mipmaps(mipChain), linear(linear) {
    dirty = RowRange{0, texHeight - 1};
}

// The pending range is not copied: the copied pixels already include those writes, and marking
// every row dirty covers them.
Texture2D::Texture2D(const Texture2D& other)
    : Texture(other), pixels(other.pixels), textureFormat(other.textureFormat), mipmaps(other.mipmaps),
      linear(other.linear) {
    dirty = RowRange{0, texHeight - 1};
}

bool Texture2D::WrapCoordinates(int& x, int& y) const {
    x = WrapIndex(x, texWidth, wrapMode);
    y = WrapIndex(y, texHeight, wrapMode);
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    WrapCoordinates(x, y);
    return pixels[static_cast<std::size_t>(y) * texWidth + x];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half positions, hence the 0.5 shift. On a width of 4, u = 0.5 gives fx
    // = 1.5, an even mix of texels 1 and 2.
    const float fx = u * texWidth - 0.5f;
    const float fy = v * texHeight - 0.5f;
    // A plain cast would turn -0.5 into 0 and make the weight negative. With floor, u = 0 gives x0
    // = -1, which GetPixel wraps.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color c00 = GetPixel(x0, y0);
    const Color c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1);
    const Color c11 = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx), Color::LerpUnclamped(c01, c11, tx), ty);
}

// Keeps a single span, so writes to rows 2 and 9 leave 2..9 pending, untouched rows included.
// Callers pass ordered rows inside the texture.
void Texture2D::NoteWritten(int first, int last) {
    if (!pending) {
        pending = RowRange{first, last};
    } else {
        pending->first = std::min(pending->first, first);
        pending->last = std::max(pending->last, last);
    }
}

void Texture2D::MarkRowsWritten(int first, int last) {
    first = std::clamp(first, 0, texHeight - 1);
    last = std::clamp(last, 0, texHeight - 1);
    if (first > last) std::swap(first, last);
    NoteWritten(first, last);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
    pixels[static_cast<std::size_t>(y) * texWidth + x] = Color32(color);
    NoteWritten(y, y);
}

std::vector<Color> Texture2D::GetPixels() const {
    return std::vector<Color>(pixels.begin(), pixels.end());
}

// The block is clipped, so the result can be smaller than asked for: x = -1 with a width of 3
// yields columns 0 and 1.
std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + blockWidth, texWidth);
    const int y1 = std::min(y + blockHeight, texHeight);
    if (x1 <= x0 || y1 <= y0) return out;
    out.reserve(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col)
            out.push_back(pixels[static_cast<std::size_t>(row) * texWidth + col]);
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != pixels.size()) {
        Log::Error("Texture2D.SetPixels on '" + name + "': " + std::to_string(colors.size()) +
                   " colours for " + std::to_string(pixels.size()) + " pixels");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i)
        pixels[i] = Color32(colors[i]);
    NoteWritten(0, texHeight - 1);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (blockWidth <= 0 || blockHeight <= 0) return;
    if (x < 0 || y < 0 || x + blockWidth > texWidth || y + blockHeight > texHeight) {
        Log::Error("Texture2D.SetPixels on '" + name + "': block outside the texture");
        return;
    }
    // Surplus colours are ignored. The checks come before the first write, so a refused block
    // changes no pixel.
    if (colors.size() < static_cast<std::size_t>(blockWidth) * blockHeight) {
        Log::Error("Texture2D.SetPixels on '" + name + "': too few colours for the block");
        return;
    }
    std::size_t i = 0;
    for (int row = y; row < y + blockHeight; ++row)
        for (int col = x; col < x + blockWidth; ++col)
            pixels[static_cast<std::size_t>(row) * texWidth + col] = Color32(colors[i++]);
    NoteWritten(y, y + blockHeight - 1);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels.size()) {
        Log::Error("Texture2D.SetPixels32 on '" + name + "': " + std::to_string(colors.size()) +
                   " colours for " + std::to_string(pixels.size()) + " pixels");
        return;
    }
    pixels = colors;
    NoteWritten(0, texHeight - 1);
}

// Both arguments are ignored, and the version moves even when nothing is pending.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    (void)makeNoLongerReadable;
    if (pending) {
        if (!dirty) {
            dirty = pending;
        } else {
            // Rows from an earlier Apply may still be dirty, so the spans are joined; replacing
            // the old one would lose those rows.
            dirty->first = std::min(dirty->first, pending->first);
            dirty->last = std::max(dirty->last, pending->last);
        }
        pending.reset();
    }
    BumpVersion();
}

bool Texture2D::Reinitialize(int width, int height) {
    if (!SizeInRange(width) || !SizeInRange(height)) {
        Log::Error("Texture2D.Reinitialize on '" + name + "': size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is out of range");
        return false;
    }
    texWidth = width;
    texHeight = height;
    pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
    // Pending rows refer to the old height and mean nothing after the resize; the full dirty range
    // replaces them.
    pending.reset();
    dirty = RowRange{0, texHeight - 1};
    BumpVersion();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(texWidth, texHeight, pixels);
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpeg(texWidth, texHeight, pixels, quality);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, bool markNonReadable) {
    (void)markNonReadable;
    // Decoding goes into a local image, so a failure leaves the texture's size and pixels as they
    // were.
    DecodedImage image;
    std::string error;
    if (!ImageCodec::Decode(bytes.data(), bytes.size(), image, error)) {
        Log::Error("Texture2D.LoadImage" + (name.empty() ? std::string() : " on '" + name + "'") + ": " +
                   error);
        return false;
    }
    texWidth = image.width;
    texHeight = image.height;
    pixels = std::move(image.pixels);
    pending.reset();
    dirty = RowRange{0, texHeight - 1};
    BumpVersion();
    return true;
}

// Copies without scaling and skips each pixel that falls outside either image. The copied rows are
// only pending, so Apply is still needed.
void Texture2D::ReadPixels(const RenderTexture& from, const Rect& source, int destX, int destY) {
    const auto& src = from.Pixels();
    const int sx = static_cast<int>(std::floor(source.x));
    const int sy = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::floor(source.width));
    const int h = static_cast<int>(std::floor(source.height));
    int firstRow = -1;
    int lastRow = -1;
    for (int row = 0; row < h; ++row) {
        const int fromY = sy + row;
        const int toY = destY + row;
        if (fromY < 0 || fromY >= from.height() || toY < 0 || toY >= texHeight) continue;
        for (int col = 0; col < w; ++col) {
            const int fromX = sx + col;
            const int toX = destX + col;
            if (fromX < 0 || fromX >= from.width() || toX < 0 || toX >= texWidth) continue;
            pixels[static_cast<std::size_t>(toY) * texWidth + toX] =
                src[static_cast<std::size_t>(fromY) * from.width() + fromX];
        }
        // Rows are visited upwards, so the first one in range is the lowest and the latest is the
        // highest. A row counts even if all its columns were skipped.
        if (firstRow < 0) firstRow = toY;
        lastRow = toY;
    }
    if (firstRow >= 0) NoteWritten(firstRow, lastRow);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    auto active = RenderTexture::active();
    if (!active) {
        Log::Error("Texture2D.ReadPixels on '" + name + "': no render texture is active");
        return;
    }
    ReadPixels(*active, source, destX, destY);
}

} // namespace engine
