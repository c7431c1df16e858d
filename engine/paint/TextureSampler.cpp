/*
 * Caches a texture's pixels and size once; a null or zero-sized texture leaves no pixels, so
 * Sample returns white.
 */
#include "engine/paint/TextureSampler.h"

#include "engine/paint/PaintSurface.h"
#include "engine/render/Texture.h"

namespace engine {

TextureSampler::TextureSampler(const Texture* texture) {
    if (!texture) return;
    pixels = PaintSurface::Pixels(texture);
    w = texture->width();
    h = texture->height();
    if (w <= 0 || h <= 0) pixels = nullptr;
}

} // namespace engine
