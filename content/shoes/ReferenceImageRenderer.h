#pragma once
// Draws a built shoe into a small picture on the CPU: flat-shaded triangles with a depth buffer on a
// transparent background. The catalogue's reference image of a guided design is this picture drawn
// with each section in its target colour, seen from the side.

#include "content/shoes/RgbaImage.h"
#include "content/shoes/ShoeGeometry.h"
#include "engine/math/Color.h"

#include <functional>
#include <map>
#include <string>

namespace Vantorra::Content {

class ReferenceImageRenderer {
public:
    /// How the picture is drawn.
    struct Options {
        int width = 512;
        int height = 512;
        /// Empty border on each side, fraction of the image.
        float padding = 0.06f;
        /// 0 draws every section in exactly its colour; up to 1 darkens faces turned from the light.
        float shading = 0.35f;
        /// Turn of the view about the vertical axis, degrees (0 = looking along +z at the outer side).
        float yaw = 0.0f;
        /// Tilt of the view, degrees (positive looks down on the shoe).
        float pitch = 0.0f;
        bool drawLaces = true;
        engine::Color laceColour = engine::Color::white();
        engine::Color liningColour = engine::Color(0.82f, 0.8f, 0.76f, 1.0f);
        /// Used for a section missing from the colour map.
        engine::Color fallbackColour = engine::Color::grey();
    };

    /// The picture of `geometry` with each section in `colours[section name]`.
    static RgbaImage Render(const ShoeGeometry& geometry, const std::map<std::string, engine::Color>& colours,
                            const Options& options);
    /// As Render with the default options.
    static RgbaImage Render(const ShoeGeometry& geometry,
                            const std::map<std::string, engine::Color>& colours);
    /// The design's reference picture: every section in its target colour, looked up by id through
    /// `colourOfId` (the colour catalogue).
    static RgbaImage
    RenderTargets(const ShoeGeometry& geometry,
                  const std::function<engine::Color(const std::string& colourId)>& colourOfId,
                  const Options& options);
};

} // namespace Vantorra::Content
