/*
 * Keeps a CPU image whose pixels are allocated on first use, not on construction. Pixel access,
 * Create and Clear all pass through EnsureCreated, while Release and Resize drop the image for the
 * next use to rebuild. Writing through Pixels() does not bump the version, so writers call
 * MarkWritten afterwards.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

#include <algorithm>

namespace engine {

namespace {
// Logs a size out of range and uses the nearest valid one: 0 becomes 1.
int ClampSize(int value, const char* what) {
    if (value >= 1 && value <= ImageCodec::MaxDimension) return value;
    Log::Error(std::string("RenderTexture ") + what + " " + std::to_string(value) + " is out of range 1.." +
               std::to_string(ImageCodec::MaxDimension));
    return std::clamp(value, 1, ImageCodec::MaxDimension);
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : Texture(ClampSize(width, "width"), ClampSize(height, "height")), depthBits(depth),
      textureFormat(format) {
    wrapMode = TextureWrapMode::Clamp;
}

bool RenderTexture::Create() {
    EnsureCreated();
    return created;
}

void RenderTexture::Release() {
    pixels.clear();
    pixels.shrink_to_fit();
    created = false;
    BumpVersion();
}

void RenderTexture::Resize(int width, int height) {
    texWidth = ClampSize(width, "width");
    texHeight = ClampSize(height, "height");
    // Dropping the old pixels makes the next access allocate for the new size, and bumps the
    // version.
    Release();
}

// Const so that reading can allocate too; the pixels and the flag are mutable for this reason.
void RenderTexture::EnsureCreated() const {
    if (created) return;
    pixels.assign(static_cast<std::size_t>(texWidth) * texHeight, Color32(0, 0, 0, 0));
    created = true;
}

std::vector<Color32>& RenderTexture::Pixels() {
    EnsureCreated();
    return pixels;
}

const std::vector<Color32>& RenderTexture::Pixels() const {
    EnsureCreated();
    return pixels;
}

void RenderTexture::Clear(const Color32& color) {
    EnsureCreated();
    std::fill(pixels.begin(), pixels.end(), color);
    BumpVersion();
}

} // namespace engine
