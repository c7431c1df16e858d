#pragma once
// A render target: a CPU RGBA8 image (bottom row first) that a camera renders into and that
// Texture2D::ReadPixels copies from. A GL backend attaches it to a framebuffer and writes its results
// back here (bumping the version through MarkWritten); CPU writers (painting) write pixels directly.

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture : public Texture {
public:
    /// A target of the given size (clamped to 1..16384) with a depth buffer of `depth` bits.
    RenderTexture(int width, int height, int depth = 24, TextureFormat format = TextureFormat::ARGB32);

    int depth() const { return depthBits; }
    TextureFormat format() const { return textureFormat; }

    /// Allocates the pixels when released; true when they exist afterwards.
    bool Create();
    /// Drops the pixels (IsCreated turns false); the next use creates them cleared.
    void Release();
    bool IsCreated() const { return created; }
    /// Changes the size, clearing the image.
    void Resize(int width, int height);

    /// The image, created on first access (transparent black).
    std::vector<Color32>& Pixels();
    const std::vector<Color32>& Pixels() const;
    /// Fills the whole image with one colour.
    void Clear(const Color32& color);
    /// Tells backends and readers that the pixels changed.
    void MarkWritten() { BumpVersion(); }

    /// The target that ReadPixels without a source reads from; may be null.
    static std::shared_ptr<RenderTexture> active() { return activeTexture.lock(); }
    static void SetActive(const std::shared_ptr<RenderTexture>& texture) { activeTexture = texture; }

private:
    void EnsureCreated() const;

    int depthBits;
    TextureFormat textureFormat;
    mutable std::vector<Color32> pixels;
    mutable bool created = false;
    static inline std::weak_ptr<RenderTexture> activeTexture;
};

} // namespace engine
