/*
 * Creates, refills and swaps the texture behind one paint channel. Awake makes a texture only if
 * none was set before; both Clear forms end in Fill, which covers the whole texture. Waking,
 * enabling and disabling make the owning Paintable re-read its channel list, while SetCurrent
 * makes it show the new texture.
 */
#include "engine/paint/PaintableTexture.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/TextureSampler.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

Paintable* PaintableTexture::paintable() const {
    return gameObject() ? gameObject()->GetComponent<Paintable>() : nullptr;
}

void PaintableTexture::Awake() {
    if (!currentTexture) {
        // Sizes below 1 are raised to 1, so a width of 0 still gives a texture one texel wide.
        currentTexture = std::make_shared<RenderTexture>(std::max(width, 1), std::max(height, 1));
        currentTexture->name = GetName() + " paint";
        // A new render texture is already transparent black; leaving it untouched keeps its pixels
        // unallocated until something paints or reads it (most sections adopt a shared texture).
        if (initialTexture || Color32(initialColor) != Color32(0, 0, 0, 0))
            Fill(initialTexture.get(), initialTexture ? Color::white() : initialColor);
    }
    if (Paintable* owner = paintable()) owner->RefreshTextures();
}

void PaintableTexture::OnEnable() {
    if (Paintable* owner = paintable()) owner->RefreshTextures();
}

void PaintableTexture::OnDisable() {
    if (Paintable* owner = paintable()) owner->RefreshTextures();
}

void PaintableTexture::SetCurrent(std::shared_ptr<RenderTexture> texture) {
    currentTexture = std::move(texture);
    // ShowPaint works from the owner's gathered list, so a channel not yet in it is not shown by
    // this call.
    if (Paintable* owner = paintable()) owner->ShowPaint();
}

void PaintableTexture::Clear() {
    Fill(initialTexture.get(), initialTexture ? Color::white() : initialColor);
}

void PaintableTexture::Clear(const Texture* texture, const Color& tint, bool updateMips) {
    (void)updateMips;
    Fill(texture, tint);
}

void PaintableTexture::Fill(const Texture* texture, const Color& tint) {
    if (!currentTexture) return;
    const int w = currentTexture->width();
    const int h = currentTexture->height();
    std::vector<Color32>& pixels = currentTexture->Pixels();
    // An unsupported kind of texture gives null just as a missing one does, so both end as a flat
    // fill with the tint.
    const Color32* source = texture ? PaintSurface::Pixels(texture) : nullptr;

    if (!source) {
        currentTexture->Clear(Color32(tint));
        return;
    }
    // White would multiply every channel by one, so the pixels can be copied directly without a
    // trip through floating point.
    const bool plainTint = tint == Color::white();
    if (texture->width() == w && texture->height() == h) {
        // Same size: a texel-exact copy, so a design saved and loaded again counts the same.
        const std::size_t n = pixels.size();
        if (plainTint) {
            std::copy(source, source + n, pixels.begin());
        } else {
            for (std::size_t i = 0; i < n; ++i) pixels[i] = Color32(Color(source[i]) * tint);
        }
    } else {
        const TextureSampler sampler(texture);
        for (int y = 0; y < h; ++y) {
            // Sampling at texel centres avoids a half-texel shift: for h = 4, rows 0 to 3 give v =
            // 0.125, 0.375, 0.625 and 0.875.
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            for (int x = 0; x < w; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
                pixels[static_cast<std::size_t>(y) * w + x] = Color32(sampler.Sample(u, v) * tint);
            }
        }
    }
    // The copies above wrote through the pixel reference, so the change has to be announced here.
    currentTexture->MarkWritten();
}

} // namespace engine
