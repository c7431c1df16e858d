#pragma once
// Sprites by asset path, as catalogue records and screens name them ("sprites/icons/coin").
//
// "sprites/icons/<name>" is the vector icon assets/icons/<name>.svg; any other "sprites/<path>" is
// assets/sprites/<path>.svg or .png. Vector files are rasterized at the pixel size asked for (the
// longer edge; the other keeps the document's aspect) and kept per path and size, so each screen asks
// for what it draws without blurring. Pictures that are made rather than stored (a design's reference
// image) come from a generator registered for their path prefix.
//
// A missing sprite reads as none and is logged as a warning; a malformed file is logged as an error
// naming the file and also reads as none, so one broken icon never takes a screen down.
// Main thread only.

#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SpriteAssets {
public:
    SpriteAssets() = delete;

    /// Path prefix of the vector icons.
    static inline const std::string IconPrefix = "sprites/icons/";
    /// Pixel size of the longer edge when a caller does not say.
    static constexpr int DefaultPixelSize = 128;

    /// Makes the sprite of a path under a prefix at a pixel size (null when it cannot).
    using Generator = std::function<std::shared_ptr<Sprite>(const std::string& path, int pixelSize)>;

    /// The file a sprite path reads from, or none (missing file, unsafe path, not under "sprites/").
    static std::optional<std::string> ResolveFile(const std::string& spritePath);
    /// True when the path names a file that exists or falls under a registered generator.
    static bool Exists(const std::string& spritePath);

    /// The sprite at `pixelSize` pixels on its longer edge (1..4096); cached per path and size.
    static std::shared_ptr<Sprite> Load(const std::string& spritePath, int pixelSize = DefaultPixelSize);

    /// Sprites whose path starts with `prefix` come from `generator` (replaces one for the same prefix).
    static void RegisterGenerator(const std::string& prefix, Generator generator);
    static void UnregisterGenerator(const std::string& prefix);
    /// True when a generator covers `spritePath`.
    static bool HasGenerator(const std::string& spritePath);

    /// Forgets every cached sprite (after the assets folder changed; tests).
    static void ClearCache();
    /// Number of cached (path, size) entries.
    static std::size_t CachedCount();
};

} // namespace engine
