// The colour counter's full recount against a plain texel-by-texel count, over textures that stress
// its shortcuts (runs of one colour, groups of four, the classification cache): random noise, soft
// bands, empty and one-colour textures, lone texels on every border of a mask, alpha at the cut,
// colours at the threshold; on one section, sections tiling the texture, and masks of ragged rows.

#include "tests/engine/paint/PaintTestScene.h"
#include "tests/support/SceneFixture.h"

#include "engine/paint/PaintSphere.h"
#include "engine/paint/TexelMask.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace engine;
using namespace painttest;

namespace {

constexpr int kSize = 128;

// Texel by texel, as the counter is documented: alpha below the cut, or no palette colour within
// the threshold, is uncounted; otherwise the nearest colour (the first one on a tie) counts it.
std::vector<int> ReferenceCounts(const TexelMask& mask, const std::vector<Color32>& pixels,
                                 const std::vector<PaletteColour*>& palette, float threshold,
                                 float alphaCut) {
    std::vector<int> counts(palette.size(), 0);
    for (const std::uint32_t index : mask.indices()) {
        const Color32 p = pixels[index];
        if (static_cast<float>(p.a) / 255.0f < alphaCut) continue;
        const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
        float best = std::numeric_limits<float>::infinity();
        int nearest = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const Color& c = palette[i]->color();
            const float d = (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
            if (d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        if (nearest >= 0 && best <= threshold * threshold + 1e-6f)
            ++counts[static_cast<std::size_t>(nearest)];
    }
    return counts;
}

struct Layout {
    const char* name;
    std::vector<std::shared_ptr<Mesh>> meshes; // each over its own part of one shared texture
};

std::shared_ptr<Mesh> Triangle(const Vector2& a, const Vector2& b, const Vector2& c) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({a, b, c});
    mesh->SetTriangles({0, 2, 1});
    return mesh;
}

std::vector<Layout> Layouts() {
    std::vector<Layout> layouts;
    layouts.push_back({"one section", {MakeQuad()}});
    Layout tiles{"all sections tiling the texture", {}};
    for (int s = 0; s < 8; ++s)
        tiles.meshes.push_back(MakeQuad(Rect((s % 4) * 0.25f, (s / 4) * 0.5f, 0.25f, 0.5f)));
    layouts.push_back(tiles);
    // Rows of every length from one texel up, starting at every alignment; strips one to three
    // texels wide; a mask touching the texture's last texel.
    layouts.push_back(
        {"ragged rows",
         {Triangle({0.0f, 0.0f}, {0.61f, 0.0f}, {0.0f, 0.53f}),
          Triangle({0.99f, 0.05f}, {0.99f, 0.6f}, {0.4f, 0.6f}),
          MakeQuad(Rect(3.0f / kSize, 0.7f, 1.0f / kSize, 0.25f)),
          MakeQuad(Rect(9.0f / kSize, 0.7f, 3.0f / kSize, 0.25f)), MakeQuad(Rect(0.7f, 0.7f, 0.3f, 0.3f))}});
    return layouts;
}

using Fill = std::function<void(std::vector<Color32>&, const std::vector<const TexelMask*>&,
                                const std::vector<PaletteColour*>&, std::mt19937&)>;

struct Case {
    const char* name;
    Fill fill;
    float threshold = 1.7320508f;
    float alphaCut = 0.5f;
};

Color32 Opaque(const PaletteColour* c) {
    Color32 p = c->color();
    p.a = 255;
    return p;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"empty", [](auto&, auto&, auto&, auto&) {}});
    cases.push_back({"one colour everywhere", [](auto& px, auto&, auto& palette, auto&) {
                         for (auto& p : px)
                             p = Opaque(palette[3]);
                     }});
    cases.push_back({"random noise", [](auto& px, auto&, auto&, auto& rng) {
                         for (auto& p : px) {
                             const std::uint32_t v = rng();
                             p = Color32(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
                         }
                     }});
    // Bands of palette colours whose edges blend over a few texels, alpha ramping across the
    // texture: most texels repeat their neighbour, the rest are each a new value.
    cases.push_back({"soft bands", [](auto& px, auto&, auto& palette, auto&) {
                         for (int y = 0; y < kSize; ++y) {
                             const int band = y / 7;
                             const float t = std::min(1.0f, static_cast<float>(y % 7) / 3.0f);
                             const Color a = palette[band % palette.size()]->color();
                             const Color b = palette[(band + 1) % palette.size()]->color();
                             for (int x = 0; x < kSize; ++x) {
                                 Color c = Color::Lerp(b, a, t);
                                 c.a = std::min(1.0f, static_cast<float>(x) / 40.0f);
                                 px[static_cast<std::size_t>(y) * kSize + x] = c;
                             }
                         }
                     }});
    // Rectangles of palette colours, some see-through, over noise: long runs broken at random.
    cases.push_back({"patches over noise", [](auto& px, auto&, auto& palette, auto& rng) {
                         for (auto& p : px)
                             p = Color32(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF, 255);
                         for (int i = 0; i < 60; ++i) {
                             const int x0 = rng() % kSize, y0 = rng() % kSize, w = 1 + rng() % 40,
                                       h = 1 + rng() % 40;
                             Color32 c = Opaque(palette[rng() % palette.size()]);
                             if (i % 5 == 0) c.a = 0;
                             for (int y = y0; y < std::min(kSize, y0 + h); ++y)
                                 for (int x = x0; x < std::min(kSize, x0 + w); ++x)
                                     px[static_cast<std::size_t>(y) * kSize + x] = c;
                         }
                     }});
    // Nothing painted but the first and last texel of every row of every mask, and each mask's
    // first and last texel, in changing colours.
    cases.push_back({"lone texels on every border", [](auto& px, auto& masks, auto& palette, auto&) {
                         std::size_t k = 0;
                         for (const TexelMask* mask : masks) {
                             for (const TexelMask::Span& span : mask->spans()) {
                                 px[span.textureIndex] = Opaque(palette[k++ % palette.size()]);
                                 px[span.textureIndex + span.length - 1] =
                                     Opaque(palette[k++ % palette.size()]);
                             }
                         }
                     }});
    // Alpha one step either side of the cut, alternating in runs of one to five texels.
    cases.push_back({"alpha at the cut", [](auto& px, auto&, auto& palette, auto& rng) {
                         std::size_t i = 0;
                         while (i < px.size()) {
                             Color32 c = Opaque(palette[rng() % palette.size()]);
                             c.a = (rng() & 1) ? 128 : 127;
                             for (std::size_t n = 1 + rng() % 5; n > 0 && i < px.size(); --n)
                                 px[i++] = c;
                         }
                     }});
    // Palette colours nudged by up to about twice a small threshold: about half are matched.
    cases.push_back({"colours at the threshold",
                     [](auto& px, auto&, auto& palette, auto& rng) {
                         for (auto& p : px) {
                             Color32 c = Opaque(palette[rng() % palette.size()]);
                             auto nudge = [&](std::uint8_t& v) {
                                 v = static_cast<std::uint8_t>(std::clamp(
                                     static_cast<int>(v) + static_cast<int>(rng() % 41) - 20, 0, 255));
                             };
                             nudge(c.r);
                             nudge(c.g);
                             nudge(c.b);
                             p = c;
                         }
                     },
                     0.08f});
    cases.push_back({"every alpha counted",
                     [](auto& px, auto&, auto& palette, auto& rng) {
                         for (auto& p : px) {
                             p = Opaque(palette[rng() % 3]);
                             p.a = rng() & 3;
                         }
                     },
                     1.7320508f, 0.0f});
    cases.push_back({"no alpha reaches the cut",
                     [](auto& px, auto&, auto& palette, auto& rng) {
                         for (auto& p : px)
                             p = Opaque(palette[rng() % palette.size()]);
                     },
                     1.7320508f, 1.5f});
    return cases;
}

class RecountTest : public testsupport::SceneFixture {};

TEST_F(RecountTest, FullRecountMatchesATexelByTexelCount) {
    std::vector<PaletteColour*> palette;
    for (int i = 0; i < 12; ++i)
        palette.push_back(
            MakeColour("Colour", Color::HSVToRGB(static_cast<float>(i) / 12.0f, 0.7f + 0.02f * i, 0.9f)));
    palette.push_back(MakeColour("Black", Color::black()));
    palette.push_back(MakeColour("White", Color::white()));
    auto* sphere = GameObject::Create("Brush")->AddComponent<PaintSphere>();
    sphere->hardness = 2.0f;
    int layoutIndex = 0;
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        std::vector<Section> sections;
        for (std::size_t i = 0; i < layout.meshes.size(); ++i) {
            // Each quad stands at its own place in the world (x = 2i), so a stamp paints one of them.
            sections.push_back(MakeSection("Section",
                                           Vector3(2.0f * static_cast<float>(i), 10.0f * layoutIndex, 0.0f),
                                           layout.meshes[i], kSize));
            if (i > 0) sections[i].albedo->SetCurrent(sections[0].albedo->current());
        }
        for (Section& s : sections)
            s.counter->ReadBack();
        std::vector<const TexelMask*> masks;
        for (Section& s : sections)
            masks.push_back(s.counter->mask());
        RenderTexture& texture = *sections[0].albedo->current();
        std::mt19937 rng(11);
        for (const Case& c : Cases()) {
            SCOPED_TRACE(c.name);
            std::vector<Color32>& pixels = texture.Pixels();
            std::fill(pixels.begin(), pixels.end(), Color32());
            c.fill(pixels, masks, palette, rng);
            texture.MarkWritten();
            auto expectExact = [&](const char* when) {
                SCOPED_TRACE(when);
                for (std::size_t s = 0; s < sections.size(); ++s) {
                    ColourCounter& counter = *sections[s].counter;
                    ASSERT_EQ(counter.total(), masks[s]->count());
                    const std::vector<int> expected =
                        ReferenceCounts(*masks[s], pixels, palette, c.threshold, c.alphaCut);
                    for (std::size_t i = 0; i < palette.size(); ++i)
                        EXPECT_EQ(counter.Count(palette[i]), expected[i])
                            << "section " << s << ", colour " << i;
                }
            };
            for (Section& s : sections) {
                s.counter->threshold = c.threshold;
                s.counter->alphaCut = c.alphaCut;
                s.counter->ReadBack();
            }
            expectExact("after the recount");
            // Stamps then update the per-texel classes the recount left: wrong ones show as drift.
            for (int i = 0; i < 12; ++i) {
                sphere->color = palette[rng() % palette.size()]->color();
                sphere->radius = 0.05f + 0.02f * static_cast<float>(rng() % 8);
                const float x = 2.0f * static_cast<float>(rng() % sections.size()) +
                                static_cast<float>(rng() % 100) / 100.0f;
                const float y = 10.0f * layoutIndex + static_cast<float>(rng() % 100) / 100.0f;
                sphere->Paint(Vector3(x, y, 0.0f), Vector3(0, 0, -1));
            }
            for (Section& s : sections)
                s.counter->ReadBack();
            expectExact("after stamps on the recount");
        }
        ++layoutIndex;
    }
}

} // namespace
