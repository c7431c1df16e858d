#pragma once
// Turns the interface of the current scene into pixel-space triangles grouped in draw batches:
// root canvases in draw order, each canvas's graphics in hierarchy order, consecutive graphics with
// the same texture and clip rect sharing one batch. Pure CPU work, so it is tested without GL.
//
// Overlay canvases are already in pixels; camera canvases are projected through their camera.
// World-space canvases are left out of Build: the 3D pass draws each of them with BuildWorld, which
// keeps world positions for the camera's own projection. 3D objects under a pixel-space canvas (see
// Canvas.h for the rule) become object batches in their place in the hierarchy, for the renderer to
// draw in that order. Colours are the vertex colour times the graphic's renderer tint (which carries
// the CanvasGroup alpha). Masked children get the clip rect of their masks (drawn as a scissor).

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Component;
class Font;
class Graphic;

class CanvasBatcher {
public:
    /// One interface vertex in target pixels (origin bottom-left), or in world units for BuildWorld,
    /// with its final colour.
    struct Vertex {
        float x = 0;
        float y = 0;
        float z = 0;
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
        /// A 3D object drawn at this place instead of triangles (a MeshRenderer, SpriteRenderer or
        /// ParticleSystem under a pixel-space canvas); the clip fields hold its masks' clip.
        Component* object = nullptr;
    };

    /// Rebuilds everything from the scene's screen-space root canvases for a target of the given
    /// pixel size.
    void Build(int targetWidth, int targetHeight);
    /// Rebuilds from one world-space canvas, vertices in world units, nothing clipped.
    void BuildWorld(const Canvas& canvas);

    /// Pixel-space vertices, indices into them and the batches of the last Build.
    const std::vector<Vertex>& vertices() const { return vertexList; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    const std::vector<Batch>& batches() const { return batchList; }
    /// Graphics that produced triangles in the last Build.
    int graphicCount() const { return graphicsDrawn; }

private:
    void Clear();
    void AddGraphic(Graphic& graphic, const class IUICameraProjector* camera, bool world);
    void AddObject(Component& object, const class IUICameraProjector* camera);
    void AddCanvas(const Canvas& canvas, bool world);
    Batch& BatchFor(const std::shared_ptr<Texture>& texture, Font* font, int pixelSize, bool clipped,
                    const Rect& clip);

    std::vector<Vertex> vertexList;
    std::vector<std::uint32_t> indexList;
    std::vector<Batch> batchList;
    int graphicsDrawn = 0;
};

} // namespace engine
