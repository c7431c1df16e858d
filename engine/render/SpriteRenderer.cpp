/*
 * Computes a sprite's local extent for drawing, with flips mirroring the centre across the pivot.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!spriteData) return Bounds();
    Bounds b = spriteData->bounds();
    if (drawMode != SpriteDrawMode::Simple) {
        const Vector2 pivot = spriteData->pivotNormalized();
        // With size (2, 1) and pivot (0, 0) the centre becomes (1, 0.5).
        b = Bounds(Vector3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f),
                   Vector3(size.x, size.y, 0.0f));
    }
    if (flipX) b.center.x = -b.center.x;
    if (flipY) b.center.y = -b.center.y;
    return b;
}

} // namespace engine
