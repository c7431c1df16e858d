#pragma once
// What an Image needs to know of its sprite to build its mesh. The sprite class belongs to the
// renderer, so the renderer installs a resolver (Image::SetSpriteInfoResolver) that fills this in;
// without one a sprite counts as the whole of a texture of unknown size with no border.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

struct UISpriteInfo {
    /// Size of the sprite's area in texture pixels (zero when unknown).
    Vector2 size;
    /// The sprite's area in normalized texture coordinates.
    Rect uv{0, 0, 1, 1};
    /// Nine-slice border in sprite pixels: left, bottom, right, top.
    Vector4 border;
    float pixelsPerUnit = 100.0f;
};

} // namespace engine
