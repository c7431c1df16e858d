#pragma once
// One vertex of an interface mesh, in the local space of its graphic's RectTransform.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    /// The graphic's own colour (a rich-text span's colour for glyphs), before the renderer tint.
    Color color = Color::white();
    /// Texture coordinates, (0, 0) at the bottom-left of the texture.
    Vector2 uv;
};

} // namespace engine
