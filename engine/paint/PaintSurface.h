#pragma once
// Raw pixel access to the textures paint goes into: render textures and CPU textures both hold RGBA8
// pixels bottom row first; painting writes them in place and then tells the texture which rows changed.

#include "engine/math/Color32.h"

namespace engine {

class Texture;

class PaintSurface {
public:
    /// The pixels of a RenderTexture or Texture2D (width() * height() of them), created if needed;
    /// null for a null texture or any other kind.
    static Color32* Pixels(Texture* texture);
    static const Color32* Pixels(const Texture* texture);
    /// Publishes writes to rows first..last (0 = bottom): bumps the texture's version (and, for a
    /// Texture2D, its dirty rows) so renderers upload and monitors notice.
    static void MarkWritten(Texture* texture, int firstRow, int lastRow);
};

} // namespace engine
