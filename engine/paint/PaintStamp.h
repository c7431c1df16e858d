#pragma once
// The loop every emitter shares: find the enabled sections within reach of a stamp, visit the mask
// texels near it through the spatial grid, blend the emitter's colour into each channel of the
// emitter's group, and tell the texture's monitors exactly which texels changed.
//
// A Kernel provides:
//   void Begin(const Matrix4x4& localToWorld);              // once per section
//   bool Evaluate(const Vector3& objectPosition, Color& src) const;
// where Evaluate returns false outside the brush and otherwise the colour to lay down, its alpha
// already scaled by opacity and falloff. Nothing here allocates once the scratch list has grown.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TexelMask.h"
#include "engine/render/RenderTexture.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class PaintStamp {
public:
    /// Paints `kernel` into every channel of `group` of the active, enabled Paintables whose mask
    /// comes within `reach` world units of `centre`. Returns the number of texels changed.
    template <typename Kernel>
    static int Stamp(int group, const Vector3& centre, float reach, Kernel& kernel) {
        if (!(reach > 0.0f)) return 0;
        int changedTotal = 0;
        const auto& all = Paintable::All();
        for (std::size_t s = 0; s < all.size(); ++s) {
            Paintable* paintable = all[s];
            if (!paintable->isActiveAndEnabled()) continue;
            for (const auto& ref : paintable->Textures()) {
                PaintableTexture* channel = ref.Get();
                if (!channel || channel->group != group || !channel->isActiveAndEnabled()) continue;
                RenderTexture* texture = channel->current().get();
                if (!texture) continue;
                const TexelMask* mask = paintable->Mask(texture->width(), texture->height());
                if (!mask || mask->count() == 0) continue;
                changedTotal += StampSection(*paintable, *texture, *mask, centre, reach, kernel);
            }
        }
        return changedTotal;
    }

    /// Source-over blend of a straight-alpha colour onto a texel. Over a transparent texel the colour
    /// is laid down exactly, only its alpha reduced, so soft edges keep the brush's hue. The colour is
    /// first rounded to bytes, so painting a texel again in its own colour leaves it unchanged.
    static Color32 Blend(const Color32& dst, const Color& src) {
        const float sa = src.a >= 1.0f ? 1.0f : src.a;
        if (!(sa > 0.0f)) return dst;
        const float da = dst.a * (1.0f / 255.0f);
        const float keep = da * (1.0f - sa);
        const float outA = sa + keep;
        const float inv = 1.0f / outA;
        auto channel = [&](float s, std::uint8_t d) {
            const float s8 = static_cast<float>(static_cast<int>(Clamp01(s) * 255.0f + 0.5f));
            const float v = (s8 * sa + static_cast<float>(d) * keep) * inv;
            return static_cast<std::uint8_t>(v >= 255.0f ? 255.0f : v + 0.5f);
        };
        return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
                static_cast<std::uint8_t>(Clamp01(outA) * 255.0f + 0.5f)};
    }

private:
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    /// Reused list of the mask positions changed by the current section's stamp.
    static std::vector<std::uint32_t>& Scratch();
    /// Publishes the writes: dirty rows, version, and the exact changes to the texture's monitors.
    static void Publish(RenderTexture& texture, const TexelMask& mask, const std::vector<std::uint32_t>& changed,
                        int firstRow, int lastRow);
    /// Accounts for changes made to the texture by anything but a stamp before this one writes.
    static void BeforeWrite(const RenderTexture& texture);
    static bool WithinReach(const Bounds& local, const Matrix4x4& toWorld, const Vector3& centre, float reach);

    template <typename Kernel>
    static int StampSection(Paintable& paintable, RenderTexture& texture, const TexelMask& mask,
                            const Vector3& centre, float reach, Kernel& kernel) {
        const Matrix4x4& toWorld = paintable.transform()->localToWorldMatrix();
        if (!WithinReach(mask.bounds(), toWorld, centre, reach)) return 0;
        const Matrix4x4 toLocal = toWorld.inverse();
        const Vector3 local = toLocal.MultiplyPoint3x4(centre);
        // The world sphere is an ellipsoid in object space; its box half-size along object axis i is
        // reach times the length of row i of the inverse.
        Vector3 half;
        for (int i = 0; i < 3; ++i) {
            const float a = toLocal.values[0 * 4 + i], b = toLocal.values[1 * 4 + i], c = toLocal.values[2 * 4 + i];
            half[i] = reach * std::sqrt(a * a + b * b + c * c);
        }
        if (!std::isfinite(half.x) || !std::isfinite(half.y) || !std::isfinite(half.z)) return 0;

        kernel.Begin(toWorld);
        BeforeWrite(texture);
        Color32* pixels = texture.Pixels().data();
        const std::uint32_t width = static_cast<std::uint32_t>(texture.width());
        const std::uint32_t* indices = mask.indices().data();
        std::vector<std::uint32_t>& changed = Scratch();
        changed.clear();
        std::uint32_t lowIndex = UINT32_MAX, highIndex = 0;
        mask.grid().ForEachInBox(local - half, local + half, [&](std::uint32_t texel, const Vector3& position) {
            Color src;
            if (!kernel.Evaluate(position, src)) return;
            const std::uint32_t index = indices[texel];
            Color32& dst = pixels[index];
            const Color32 out = Blend(dst, src);
            if (out == dst) return;
            dst = out;
            changed.push_back(texel);
            if (index < lowIndex) lowIndex = index;
            if (index > highIndex) highIndex = index;
        });
        if (changed.empty()) return 0;
        Publish(texture, mask, changed, static_cast<int>(lowIndex / width), static_cast<int>(highIndex / width));
        return static_cast<int>(changed.size());
    }
};

} // namespace engine
