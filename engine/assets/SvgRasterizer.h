#pragma once
// Turns SVG documents into textures on the CPU (librsvg over a cairo image surface). Icons are
// authored as small vector files and drawn at whatever pixel size a screen needs, so nothing in the
// repository is a bitmap that goes blurry on a dense display.

#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SvgRasterizer {
public:
    /// Width and height of a document in its own units (its viewBox, else its width/height).
    struct Size {
        double width = 0.0;
        double height = 0.0;
    };

    /// The document's intrinsic size; throws AssetError naming `fileName` when the bytes are not a
    /// readable SVG or it has no usable size.
    static Size IntrinsicSize(const std::vector<std::uint8_t>& svg, const std::string& fileName);

    /// Draws the whole document scaled to fit `width` x `height` pixels (aspect kept, centred) on a
    /// transparent background. The texture holds straight (not premultiplied) alpha, bottom row first,
    /// and is applied. Throws AssetError naming `fileName` for a malformed document or a size outside
    /// 1..4096.
    static std::shared_ptr<Texture2D> Rasterize(const std::vector<std::uint8_t>& svg, int width, int height,
                                                const std::string& fileName);
    /// Reads the file at `path` (a full file path) and rasterizes it; throws AssetError naming the file
    /// when it cannot be read or is malformed.
    static std::shared_ptr<Texture2D> RasterizeFile(const std::string& path, int width, int height);

    /// Largest edge, in pixels, that Rasterize accepts.
    static constexpr int MaxEdge = 4096;
};

} // namespace engine
