/*
 * Builds sprites from a texture region and converts that region to local units and texture
 * coordinates. Create rejects a missing texture and a non-positive scale, so the later divisions
 * by ppu and reads of tex can rely on both.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit, const Vector4& border) {
    if (!texture) {
        Log::Error("Sprite.Create: texture is null");
        return nullptr;
    }
    // Written as a negation so that NaN is rejected as well.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite.Create: pixelsPerUnit must be positive");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const float x0 = std::clamp(rect.xMin(), 0.0f, w);
    const float y0 = std::clamp(rect.yMin(), 0.0f, h);
    // Using x0 as the lower limit keeps the width from going negative. On a 100 pixel wide
    // texture, 80..130 becomes 80..100 and 120..150 becomes an empty 100..100.
    const float x1 = std::clamp(rect.xMax(), x0, w);
    const float y1 = std::clamp(rect.yMax(), y0, h);
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->tex = std::move(texture);
    sprite->spriteRect = Rect::MinMaxRect(x0, y0, x1, y1);
    sprite->normalizedPivot = pivot;
    sprite->spriteBorder = border;
    sprite->ppu = pixelsPerUnit;
    sprite->name = sprite->tex->name;
    return sprite;
}

// The pivot sits at the local origin. A 200x100 rect at 100 pixels per unit with pivot (0.5, 0)
// has size (2, 1) and center (0, 0.5).
Bounds Sprite::bounds() const {
    const Vector3 size(spriteRect.width / ppu, spriteRect.height / ppu, 0.0f);
    const Vector3 center((0.5f - normalizedPivot.x) * size.x, (0.5f - normalizedPivot.y) * size.y, 0.0f);
    return Bounds(center, size);
}

// Returns min and max corners, not a width and height: pixels 64..128 of 256 give 0.25 and 0.5.
Vector4 Sprite::uvRect() const {
    const float w = static_cast<float>(tex->width());
    const float h = static_cast<float>(tex->height());
    return Vector4(spriteRect.xMin() / w, spriteRect.yMin() / h, spriteRect.xMax() / w,
                   spriteRect.yMax() / h);
}

} // namespace engine
