#pragma once
// Base of the texture resources (Texture2D, RenderTexture): size, sampling settings and a version
// that a GPU backend compares to know when to upload again. Textures are shared resources held by
// std::shared_ptr; materials and sprites keep them alive.

#include <cstdint>
#include <string>

namespace engine {

/// How texels are sampled when magnified or minified.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

/// What a sample outside 0..1 (or a pixel read outside the texture) picks.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

/// Pixel layout requested by the caller. Pixels are always held as RGBA8 on the CPU; the format
/// tells a backend (and EncodeToJPG) which channels matter.
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5, RGB24 = 3, Alpha8 = 1 };

class Texture {
public:
    virtual ~Texture();

    int width() const { return texWidth; }
    int height() const { return texHeight; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Anisotropic filtering level a backend may use (1 = off).
    int anisoLevel = 1;
    std::string name;

    /// Bumped whenever the pixels or the size change in a way a backend must upload.
    std::uint64_t Version() const { return version; }

protected:
    Texture(int width, int height) : texWidth(width), texHeight(height) {}
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    void BumpVersion() { ++version; }

    int texWidth = 1;
    int texHeight = 1;

private:
    std::uint64_t version = 1;
};

} // namespace engine
