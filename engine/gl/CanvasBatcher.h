#pragma once
// Turns the interface of the current scene into pixel-space triangles grouped in draw batches:
// root canvases in draw order, each canvas's graphics in hierarchy order, consecutive graphics with
// the same texture and clip rect sharing one batch. Pure CPU work, so it is tested without GL.
//
// Overlay canvases are already in pixels; camera and world canvases are projected through their
// camera. Colours are the vertex colour times the graphic's renderer tint (which carries the
// CanvasGroup alpha). Masked children get the clip rect of their masks (drawn as a scissor).

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Font;
class Graphic;

class CanvasBatcher {
public:
    /// One interface vertex in target pixels (origin bottom-left) with its final colour.
    struct Vertex {
        float x = 0;
        float y = 0;
        float u = 0;
        float v = 0;
        float r = 1;
        float g = 1;
        float b = 1;
        float a = 1;
    };
    /// Consecutive triangles drawn with one texture and one clip rect.
    struct Batch {
        /// Sampled texture; null with no glyph atlas means untextured (white).
        std::shared_ptr<Texture> texture;
        /// Glyph atlas (coverage only) of `font` at `pixelSize`, instead of `texture`, when font is set.
        Font* font = nullptr;
        int pixelSize = 0;
        bool clipped = false;
        Rect clip;
        /// Range in indices().
        int firstIndex = 0;
        int indexCount = 0;
    };

    /// Rebuilds everything from the scene's root canvases for a target of the given pixel size.
    void Build(int targetWidth, int targetHeight);

    /// Pixel-space vertices, indices into them and the batches of the last Build.
    const std::vector<Vertex>& vertices() const { return vertexList; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    const std::vector<Batch>& batches() const { return batchList; }
    /// Graphics that produced triangles in the last Build.
    int graphicCount() const { return graphicsDrawn; }

private:
    void AddGraphic(Graphic& graphic, const class IUICameraProjector* camera);
    Batch& BatchFor(const std::shared_ptr<Texture>& texture, Font* font, int pixelSize, bool clipped,
                    const Rect& clip);

    std::vector<Vertex> vertexList;
    std::vector<std::uint32_t> indexList;
    std::vector<Batch> batchList;
    int graphicsDrawn = 0;
};

} // namespace engine
