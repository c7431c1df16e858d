#pragma once
// A rectangle of a texture shown as a 2D image: the rect in texture pixels, a pivot, a 9-slice border
// and the pixels-per-unit scale that gives its size in world units.

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    /// A sprite over `rect` (pixels, from the texture's bottom left; clipped to the texture) with
    /// `pivot` normalized in the rect ((0.5, 0.5) is the centre), `border` in pixels (left, bottom,
    /// right, top) for 9-slicing. A null texture or a non-positive pixelsPerUnit is logged and gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f),
                                          float pixelsPerUnit = 100.0f,
                                          const Vector4& border = Vector4::zero());

    const std::shared_ptr<Texture2D>& texture() const { return tex; }
    /// The area of the texture in pixels.
    const Rect& rect() const { return spriteRect; }
    const Rect& textureRect() const { return spriteRect; }
    /// The pivot in pixels from the rect's bottom left corner.
    Vector2 pivot() const {
        return Vector2(normalizedPivot.x * spriteRect.width, normalizedPivot.y * spriteRect.height);
    }
    /// The pivot as a fraction of the rect (0..1 inside it).
    const Vector2& pivotNormalized() const { return normalizedPivot; }
    /// Left, bottom, right, top border widths in pixels.
    const Vector4& border() const { return spriteBorder; }
    float pixelsPerUnit() const { return ppu; }
    /// Extent in local units around the pivot (z size 0), as a renderer places it.
    Bounds bounds() const;
    /// UVs of the rect's corners: (min u, min v) and (max u, max v).
    Vector4 uvRect() const;

    std::string name;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> tex;
    Rect spriteRect;
    Vector2 normalizedPivot{0.5f, 0.5f};
    Vector4 spriteBorder;
    float ppu = 100.0f;
};

} // namespace engine
