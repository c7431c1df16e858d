/*
 * Installs a callback that copies a sprite's measurements into the record interface images read.
 */
#include "engine/gl/UiSpriteMetrics.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISpriteInfo.h"

namespace engine {

bool UiSpriteMetrics::Describe(const Sprite& sprite, UISpriteInfo& info) {
    // Leaves info untouched on failure.
    if (!sprite.texture()) return false;
    const Rect r = sprite.rect();
    const Vector4 uv = sprite.uvRect();
    info.size = Vector2(r.width, r.height);
    // The vector holds two corners (min x, min y, max x, max y), not a size.
    info.uv = Rect::MinMaxRect(uv.x, uv.y, uv.z, uv.w);
    info.border = sprite.border();
    info.pixelsPerUnit = sprite.pixelsPerUnit();
    return true;
}

void UiSpriteMetrics::Install() {
    Image::SetSpriteInfoResolver(&UiSpriteMetrics::Describe);
}

} // namespace engine
