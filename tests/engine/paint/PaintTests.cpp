// Texture-space painting: masks, stamps, counters, monitors and hits, observed through the pixels and
// the published counts.

#include "tests/engine/paint/PaintTestScene.h"
#include "tests/support/SceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/paint/HitBetween.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/TexelMask.h"
#include "engine/paint/TextureMonitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <random>

using namespace engine;
using namespace painttest;

namespace {

// These tests build objects through MakeSection, which dereferences Scene::Current(), so they need
// the fixture's scene. The mask tests further down use plain TEST because a TexelMask is built
// from mesh data alone.
class PaintTest : public testsupport::SceneFixture {
protected:
    // Each call creates a new object with its own emitter, so a test can hold several brushes at
    // once. The default hardness gives a nearly solid disc; pass 1 for a gradual falloff. The
    // sphere keeps its default group, the one the albedo channel of MakeSection answers to.
    PaintSphere* MakeSphere(const Color& colour, float radius, float hardness = 1000.0f) {
        auto* sphere = GameObject::Create("Sphere")->AddComponent<PaintSphere>();
        sphere->color = colour;
        sphere->radius = radius;
        sphere->hardness = hardness;
        return sphere;
    }
    // Rows are stored one after another: in a 64-wide texture, (16, 48) is element 48 * 64 + 16 =
    // 3088. The coordinates are not range-checked, so callers must stay inside the channel's own
    // size, which is not 64 in every test.
    static Color32 PixelAt(const PaintableTexture* channel, int x, int y) {
        const auto& texture = channel->current();
        return texture->Pixels()[static_cast<std::size_t>(y) * texture->width() + x];
    }
    // Centre of texel (x, y) of a size² texture laid over the unit quad at `origin`.
    static Vector3 TexelCentre(int x, int y, int size, const Vector3& origin = Vector3::zero()) {
        // The half-texel offset matters when distances are compared with a brush radius: texel 0
        // of 64 is centred at 0.0078, not at 0. The result is only valid for an unscaled quad
        // whose UVs fill the texture.
        return origin + Vector3((x + 0.5f) / size, (y + 0.5f) / size, 0.0f);
    }
};

// What the game computes from a counter (distance of the painted texels to a target colour, with
// uncounted texels at distance 1), used to check that the counts serve it.
float AverageDistance(const ColourCounter& counter, const Color& target) {
    // The counter must have been read back first. Before that its total is 0 and the divisions
    // below would yield no usable number.
    const float total = static_cast<float>(counter.total());
    float sum = 0.0f;
    int counted = 0;
    for (const auto& c : counter.contributions()) {
        // Straight-line distance in RGB, with alpha ignored. It runs from 0 to √3 (black to
        // white), which is why callers divide by 1.7320508 to obtain a score between 0 and 1.
        const float d = std::sqrt((target.r - c.color.r) * (target.r - c.color.r) +
                                  (target.g - c.color.g) * (target.g - c.color.g) +
                                  (target.b - c.color.b) * (target.b - c.color.b));
        // Weighted by the share of all texels, not of the counted ones, so the uncounted remainder
        // can be added on the same scale at the end.
        sum += d * static_cast<float>(c.Count) / total;
        counted += c.Count;
    }
    // Texels matched to no colour weigh in at distance 1. With 4096 texels and none counted, this
    // gives 0 + 4096 / 4096 = 1.
    return sum + (total - static_cast<float>(counted)) / total;
}

} // namespace

// Width and height differ so that a swap of the two, or a wrong row stride, shows up in the
// indices and positions.
TEST(TexelMaskTest, FullQuadCoversEveryTexelOnce) {
    auto mask = TexelMask::ForMesh(MakeQuad(), 32, 16);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->count(), 32 * 16);
    // Comparing each index with its position proves more than the count does: no texel is missing
    // or repeated, and they are listed row by row. The lookup of texel (3, 5) as entry 5 * 32 + 3
    // = 163 relies on that order.
    for (int i = 0; i < mask->count(); ++i) ASSERT_EQ(mask->indices()[i], static_cast<std::uint32_t>(i));
    // Texel (3, 5) lies at uv (3.5 / 32, 5.5 / 16) on the quad, facing -Z.
    const PaintTexel texel = mask->Texel(5 * 32 + 3);
    EXPECT_NEAR(texel.position.x, 3.5f / 32.0f, 1e-5f);
    EXPECT_NEAR(texel.position.y, 5.5f / 16.0f, 1e-5f);
    EXPECT_EQ(texel.normal, Vector3(0, 0, -1));
    EXPECT_NEAR(mask->surfaceArea(), 1.0f, 1e-5f);
}

// Checks that UVs outside 0..1 are clipped and not wrapped around. A mask that ends up empty must
// still be a valid object, since the loop dereferences it.
TEST(TexelMaskTest, CoverageFollowsTheUvLayout) {
    struct Case {
        Rect uv;
        int expected;
    };
    // In the centre case the quad's diagonal passes exactly through 16 texel centres. Both
    // triangles touch them, so counting them twice would give 272 instead of 256. In the third
    // case u runs from 0.75 to 1.25 and only columns 24 to 31 exist; wrapping would give 16 * 32.
    const Case cases[] = {
        {Rect(0.0f, 0.0f, 0.5f, 1.0f), 16 * 32},   // left half
        {Rect(0.25f, 0.25f, 0.5f, 0.5f), 16 * 16}, // centre quarter
        {Rect(0.75f, 0.0f, 0.5f, 1.0f), 8 * 32},   // half of it off the texture
        {Rect(2.0f, 2.0f, 1.0f, 1.0f), 0},         // entirely outside
    };
    for (const Case& c : cases) {
        auto mask = TexelMask::ForMesh(MakeQuad(c.uv), 32, 32);
        EXPECT_EQ(mask->count(), c.expected) << c.uv.x << "," << c.uv.y;
    }
}

TEST(TexelMaskTest, SameMeshAndSizeShareOneMask) {
    auto mesh = MakeQuad();
    // Holding this mask for the whole test keeps its address in use, so the later inequality
    // checks cannot be confused by a new mask allocated in the same place.
    auto a = TexelMask::ForMesh(mesh, 16, 16);
    EXPECT_EQ(a, TexelMask::ForMesh(mesh, 16, 16));
    EXPECT_NE(a, TexelMask::ForMesh(mesh, 8, 8));
    // Editing the UVs in place leaves the mesh pointer unchanged, so sharing by pointer and size
    // alone would return a stale mask. The new layout covers 8 × 8 of the 16 × 16 texels, hence
    // 64.
    mesh->SetUVs({{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}});
    auto changed = TexelMask::ForMesh(mesh, 16, 16);
    EXPECT_NE(a, changed);
    EXPECT_EQ(changed->count(), 64);
}

// The valid triangle comes last, so the two bad ones must be passed over without ending the
// rasterisation. With the diagonal included, the rows hold 8, 7, ... 1 texels, which adds up to
// 36.
TEST(TexelMaskTest, BadTrianglesAreSkipped) {
    // An index past the vertices and a triangle with all three UVs equal.
    auto mask = TexelMask::Rasterise({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, {{0, 0}, {1, 0}, {1, 1}},
                                     {0, 1, 7, 0, 0, 0, 0, 1, 2}, 8, 8);
    // The lower-right triangle's texel centres, those on the diagonal included.
    EXPECT_EQ(mask->count(), 36);
    // No normals were passed in, yet a texel must still carry one of unit length.
    EXPECT_EQ(mask->Texel(0).normal.magnitude(), 1.0f);
}

TEST_F(PaintTest, SpherePaintsTheTexelsWithinItsRadiusAndTheCounterCountsThem) {
    auto* red = MakeColour("Red", Color::red());
    auto* blue = MakeColour("Blue", Color::blue());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* sphere = MakeSphere(Color::red(), 0.25f);

    // Paint returns the number of texels it changed, a figure the monitor test later compares with
    // the reported one.
    const int changed = sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    EXPECT_GT(changed, 0);

    int inside = 0, redTexels = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float d = Vector3::Distance(TexelCentre(x, y, 64), Vector3(0.5f, 0.5f, 0.0f));
            const Color32 p = PixelAt(s.albedo, x, y);
            // The ring between 0.2 and 0.25 is left unchecked because the brush edge may be partly
            // transparent there. Inside it the paint must be solid, and from the radius outwards
            // the texels must be untouched.
            if (d <= 0.2f) {
                ++inside;
                EXPECT_EQ(p, Color32(255, 0, 0, 255)) << x << "," << y;
            } else if (d >= 0.25f) {
                EXPECT_EQ(p, Color32(0, 0, 0, 0)) << x << "," << y;
            }
            // Applies the counter's own rule by hand: the colour matches and alpha is at least
            // 128. This also takes in the edge ring, so the total can be compared exactly.
            if (p.r == 255 && p.g == 0 && p.b == 0 && p.a >= 128) ++redTexels;
        }
    }
    // Guards against a loop that checked almost nothing. A disc of radius 0.2 spans 12.8 texels,
    // so about 515 are expected.
    ASSERT_GT(inside, 300);

    // Counts are published by ReadBack, not by Paint, so each stamp needs a read-back before its
    // effect can be checked.
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->total(), 64 * 64);
    EXPECT_EQ(s.counter->Count(red), redTexels);
    EXPECT_EQ(s.counter->Count(blue), 0);
    // Blue is in the palette but has no texels, so it must be left out of the contributions and
    // not listed with a zero.
    ASSERT_EQ(s.counter->contributions().size(), 1u);
    EXPECT_EQ(s.counter->contributions()[0].Colour.Get(), red);

    // A blue stamp over half of it moves those texels from red to blue.
    sphere->color = Color::blue();
    sphere->Paint(Vector3(0.7f, 0.5f, 0.0f), Vector3(0, 0, -1));
    s.counter->ReadBack();
    EXPECT_GT(s.counter->Count(blue), 0);
    EXPECT_LT(s.counter->Count(red), redTexels);
}

// The paint lies about 0.12 from red and 0.31 from orange in RGB, so both are plausible matches
// and only the nearer one may receive the texels.
TEST_F(PaintTest, TexelsAreMatchedToTheNearestPaletteColour) {
    auto* red = MakeColour("Red", Color(0.9f, 0.1f, 0.1f));
    auto* orange = MakeColour("Orange", Color(1.0f, 0.5f, 0.0f));
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* sphere = MakeSphere(Color(0.95f, 0.2f, 0.05f), 0.3f); // nearer red than orange
    sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    s.counter->ReadBack();
    EXPECT_GT(s.counter->Count(red), 0);
    EXPECT_EQ(s.counter->Count(orange), 0);

    // A tight threshold leaves the same texels uncounted.
    s.counter->threshold = 0.1f;
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), 0);
    EXPECT_TRUE(s.counter->contributions().empty());
}

// The hard brush of the other tests has hardly any partly transparent texels. Hardness 1 spreads
// alpha over the whole radius, which puts many texels on both sides of the cut at 128.
TEST_F(PaintTest, SoftEdgesBelowTheAlphaCutAreNotCounted) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* sphere = MakeSphere(Color::red(), 0.4f, 1.0f); // linear falloff
    sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    int opaqueEnough = 0, painted = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color32 p = PixelAt(s.albedo, x, y);
            if (p.a > 0) {
                ++painted;
                // Blending must weigh the old colour by its alpha. A plain mix of half-strength
                // red with the empty texel (0, 0, 0, 0) would darken it to about 128 and spoil the
                // palette match.
                EXPECT_EQ(p.r, 255); // the hue stays exact over transparent texels
            }
            if (p.a >= 128) ++opaqueEnough;
        }
    }
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), opaqueEnough);
    // Shows that some painted texels really fell below the cut; otherwise the equality above would
    // prove nothing about it.
    EXPECT_LT(opaqueEnough, painted);
}

TEST_F(PaintTest, UnpaintedSectionScoresOneMinusOneOverRootThree) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    EXPECT_EQ(s.counter->total(), 0); // nothing read back yet
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->total(), 64 * 64);
    EXPECT_TRUE(s.counter->contributions().empty());
    // With nothing counted the average distance is 1, so the score of a blank section is 1 - 1 /
    // 1.7320508 ≈ 0.423, not 0.
    const float accuracy = 1.0f - AverageDistance(*s.counter, red->color()) / 1.7320508f;
    EXPECT_NEAR(accuracy, 1.0f - 1.0f / std::sqrt(3.0f), 1e-6f);

    // Fully painted in the target colour scores 1.
    auto* sphere = MakeSphere(Color::red(), 2.0f);
    sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), 64 * 64);
    EXPECT_NEAR(1.0f - AverageDistance(*s.counter, red->color()) / 1.7320508f, 1.0f, 1e-6f);
}

TEST_F(PaintTest, ClearRestoresTheInitialImageAndTheCounts) {
    auto* red = MakeColour("Red", Color::red());
    auto* green = MakeColour("Green", Color::green());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    // A copy, not a reference: it has to survive the painting below to serve as the expected
    // image.
    const std::vector<Color32> initial = s.albedo->current()->Pixels();
    MakeSphere(Color::red(), 0.3f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    s.counter->ReadBack();
    ASSERT_GT(s.counter->Count(red), 0);

    s.albedo->Clear();
    EXPECT_EQ(s.albedo->current()->Pixels(), initial);
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), 0);
    EXPECT_TRUE(s.counter->contributions().empty());
    // The total is the number of texels in the mask, not of painted ones, so clearing leaves it
    // unchanged.
    EXPECT_EQ(s.counter->total(), 64 * 64);

    // Filling from a saved image (here a green one of another size, stretched) counts it all.
    Texture2D saved(8, 8);
    saved.SetPixels32(std::vector<Color32>(64, Color32(0, 255, 0, 255)));
    // The saved image has only 64 pixels, so a count of 64 * 64 shows that it was stretched over
    // the whole channel. The white passed with it leaves the green unaltered.
    s.albedo->Clear(&saved, Color::white());
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(green), 64 * 64);
    EXPECT_EQ(s.counter->Count(red), 0);
}

// Contribute(0) drops the published counts without touching the texture. The next read-back must
// then count from scratch: adding only recent changes to the emptied counts would give 0, as
// nothing was painted in between.
TEST_F(PaintTest, ContributeZeroEmptiesTheCountsUntilTheNextReadBack) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    MakeSphere(Color::red(), 0.3f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    s.counter->ReadBack();
    const int painted = s.counter->Count(red);
    ASSERT_GT(painted, 0);
    s.counter->Contribute(0);
    EXPECT_EQ(s.counter->Count(red), 0);
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), painted);
}

TEST_F(PaintTest, SectionsSharingOneAtlasAreCountedApart) {
    auto* red = MakeColour("Red", Color::red());
    auto* blue = MakeColour("Blue", Color::blue());
    // Two quads side by side in the world, one on each half of a 64² texture.
    Section left = MakeSection("Left", Vector3(0, 0, 0), MakeQuad(Rect(0.0f, 0.0f, 0.5f, 1.0f)));
    Section right = MakeSection("Right", Vector3(1, 0, 0), MakeQuad(Rect(0.5f, 0.0f, 0.5f, 1.0f)));
    // Both channels now hold the same texture object, so a stamp through either writes to the same
    // pixels. Only the masks, one per UV half, keep the sections apart.
    right.albedo->SetCurrent(left.albedo->current());
    ASSERT_EQ(left.albedo->current(), right.albedo->current());

    // Only the enabled section takes paint, even where the brush covers both.
    right.albedo->SetEnabled(false);
    auto* sphere = MakeSphere(Color::red(), 0.6f);
    sphere->Paint(Vector3(1.0f, 0.5f, 0.0f), Vector3(0, 0, -1));
    right.albedo->SetEnabled(true);
    left.albedo->SetEnabled(false);
    sphere->color = Color::blue();
    sphere->Paint(Vector3(1.0f, 0.5f, 0.0f), Vector3(0, 0, -1));

    left.counter->ReadBack();
    right.counter->ReadBack();
    // Each counter's total covers its own half of the atlas, 32 of the 64 columns, and not the
    // whole texture.
    EXPECT_EQ(left.counter->total(), 32 * 64);
    EXPECT_EQ(right.counter->total(), 32 * 64);
    EXPECT_GT(left.counter->Count(red), 0);
    EXPECT_EQ(left.counter->Count(blue), 0);
    EXPECT_GT(right.counter->Count(blue), 0);
    EXPECT_EQ(right.counter->Count(red), 0);
    // Symmetric stamps about the shared edge colour the same number of texels on each side.
    EXPECT_EQ(left.counter->Count(red), right.counter->Count(blue));
}

// Counts kept up to date from a long run of stamps must match those taken afresh from the same
// image. Two sections share one texture so that changes near the seam must also be credited to the
// right counter.
TEST_F(PaintTest, IncrementalCountsEqualAFullRecount) {
    auto* red = MakeColour("Red", Color::red());
    auto* green = MakeColour("Green", Color::green());
    auto* blue = MakeColour("Blue", Color::blue());
    Section a = MakeSection("A", Vector3(0, 0, 0), MakeQuad(Rect(0.0f, 0.0f, 0.5f, 1.0f)));
    Section b = MakeSection("B", Vector3(1, 0, 0), MakeQuad(Rect(0.5f, 0.0f, 0.5f, 1.0f)));
    b.albedo->SetCurrent(a.albedo->current());
    // These read-backs set the baseline, so the stamps that follow are changes to existing counts
    // and not part of a first full count.
    a.counter->ReadBack();
    b.counter->ReadBack();

    // Grey is equally far, about 0.87, from all three palette colours, so both ways of counting
    // must also settle ties alike.
    const Color colours[] = {Color::red(), Color::green(), Color::blue(), Color(0.5f, 0.5f, 0.5f)};
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced. The
    // positions extend past the quads on all sides, which mixes in partial hits and complete
    // misses.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-0.2f, 2.2f), size(0.05f, 0.4f), hard(0.5f, 8.0f), op(0.2f, 1.0f);
    auto* sphere = MakeSphere(Color::red(), 0.1f);
    auto* decal = GameObject::Create("Decal")->AddComponent<PaintDecal>();
    for (int i = 0; i < 120; ++i) {
        // One stamp in three is a decal: 40 of the 120, with 80 spheres. The cast gives both
        // branches of the conditional a common type.
        PaintEmitter* e = (i % 3 == 0) ? static_cast<PaintEmitter*>(decal) : sphere;
        e->color = colours[rng() % 4];
        e->radius = size(rng);
        e->hardness = hard(rng);
        e->opacity = op(rng);
        e->Paint(Vector3(pos(rng), pos(rng) * 0.5f, 0.0f), Vector3(0, 0, -1));
    }
    a.counter->ReadBack();
    b.counter->ReadBack();
    // Saved before Contribute(0) wipes the counters. The read-backs after it then recount the
    // unchanged image in full.
    const int incremental[2][3] = {{a.counter->Count(red), a.counter->Count(green), a.counter->Count(blue)},
                                   {b.counter->Count(red), b.counter->Count(green), b.counter->Count(blue)}};
    a.counter->Contribute(0);
    b.counter->Contribute(0);
    a.counter->ReadBack();
    b.counter->ReadBack();
    EXPECT_EQ(a.counter->Count(red), incremental[0][0]);
    EXPECT_EQ(a.counter->Count(green), incremental[0][1]);
    EXPECT_EQ(a.counter->Count(blue), incremental[0][2]);
    EXPECT_EQ(b.counter->Count(red), incremental[1][0]);
    EXPECT_EQ(b.counter->Count(green), incremental[1][1]);
    EXPECT_EQ(b.counter->Count(blue), incremental[1][2]);
    // Rules out a run in which no texel matched, where the comparisons would pass by comparing
    // zeros.
    EXPECT_GT(incremental[0][0] + incremental[1][1] + incremental[1][2], 0);
}

TEST_F(PaintTest, OverlappingUvSectionsBothSeeEachOthersPaint) {
    auto* red = MakeColour("Red", Color::red());
    // Two meshes on the same UV rectangle: paint on one shows in the other's mask too.
    Section a = MakeSection("A", Vector3(0, 0, 0), MakeQuad());
    Section b = MakeSection("B", Vector3(5, 0, 0), MakeQuad());
    b.albedo->SetCurrent(a.albedo->current());
    a.counter->ReadBack();
    b.counter->ReadBack();
    // Section B stands 5 units away, far out of the brush's reach, and still has to report the
    // paint. Changes must therefore be tracked by texture and not by the section that was stamped.
    MakeSphere(Color::red(), 0.3f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    a.counter->ReadBack();
    b.counter->ReadBack();
    EXPECT_GT(a.counter->Count(red), 0);
    EXPECT_EQ(b.counter->Count(red), a.counter->Count(red));
}

TEST_F(PaintTest, ChangesMadeOutsideTheStampsAreRecounted) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    // The blank image is counted first, so the direct writes below have to be picked up as a
    // change to a known state.
    s.counter->ReadBack();
    auto& pixels = s.albedo->current()->Pixels();
    // Writing through the reference bypasses Paint entirely; MarkWritten is what announces the
    // change. The 100 pixels fill row 0 and the first 36 of row 1.
    for (int i = 0; i < 100; ++i) pixels[i] = Color32(255, 0, 0, 255);
    s.albedo->current()->MarkWritten();
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), 100);
}

TEST_F(PaintTest, PaletteChangesAreRecounted) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    MakeSphere(Color::blue(), 0.3f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    // Blue is about 1.41 from red, so at this threshold the stamp matches nothing until blue
    // itself joins the palette. The pixels stay the same for the rest of the test; only the
    // palette changes.
    s.counter->threshold = 0.5f;
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(red), 0);
    auto* blue = MakeColour("Blue", Color::blue());
    s.counter->ReadBack();
    EXPECT_GT(s.counter->Count(blue), 0);
    // An explicit palette limits the colours matched.
    s.counter->SetPalette({Ref<PaletteColour>(red)});
    s.counter->ReadBack();
    EXPECT_EQ(s.counter->Count(blue), 0);
}

TEST_F(PaintTest, StampsFollowTheSectionsCurrentTransform) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    // Scaled ×2 and moved: the quad spans (10..12, 0..2).
    s.object->transform()->SetLocalScale(Vector3(2, 2, 2));
    s.object->transform()->SetPosition(Vector3(10, 0, 0));
    auto* sphere = MakeSphere(Color::red(), 0.25f);
    EXPECT_EQ(sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1)), 0);
    EXPECT_GT(sphere->Paint(Vector3(11.0f, 1.0f, 0.0f), Vector3(0, 0, -1)), 0);
    // Quad texel (32, 32) sits at the world centre (11, 1); texel (32, 40) is 0.25 world units up.
    EXPECT_EQ(PixelAt(s.albedo, 32, 32), Color32(255, 0, 0, 255));
    // The radius is in world units. At scale 2 a texel is 0.031 units, so 0.25 reaches about 8
    // texels: row 39 is 0.23 up and painted, row 42 is 0.33 up and not. A radius taken in mesh
    // units would reach row 42.
    EXPECT_EQ(PixelAt(s.albedo, 32, 39).a, 255);
    EXPECT_EQ(PixelAt(s.albedo, 32, 42).a, 0);
    s.counter->ReadBack();
    EXPECT_GT(s.counter->Count(red), 0);
}

TEST_F(PaintTest, DisabledPaintableTakesNoPaint) {
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    s.paintable->SetEnabled(false);
    EXPECT_EQ(MakeSphere(Color::red(), 0.3f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1)), 0);
    // The component is enabled again so that the inactive object is the only reason left for the
    // second stamp to be refused.
    s.paintable->SetEnabled(true);
    s.object->SetActive(false);
    EXPECT_EQ(MakeSphere(Color::red(), 0.3f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1)), 0);
}

TEST_F(PaintTest, EmittersPaintOnlyChannelsOfTheirGroup) {
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    PaintableTexture* metallic = nullptr;
    {
        // The scope has to close before current() is read below, hence the braces: the texture is
        // created when it ends, with the size and initial colour set here.
        Scene::BuildScope scope(*Scene::Current());
        metallic = s.object->AddComponent<PaintableTexture>(1, "_MetallicGlossMap");
        metallic->width = metallic->height = 32;
        metallic->initialColor = Color(0, 0, 0, 1);
    }
    EXPECT_EQ(metallic->current()->width(), 32);
    EXPECT_EQ(metallic->current()->Pixels()[0], Color32(0, 0, 0, 255));
    auto* sphere = MakeSphere(Color::white(), 0.3f);
    sphere->group = 1;
    sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    // The same world point is texel (16, 16) here and (32, 32) in the albedo, because each channel
    // has its own resolution.
    EXPECT_EQ(PixelAt(metallic, 16, 16), Color32(255, 255, 255, 255));
    EXPECT_EQ(PixelAt(s.albedo, 32, 32), Color32(0, 0, 0, 0));
    // Without an image, Clear goes back to the channel's own initial colour, here opaque black and
    // not transparent.
    metallic->Clear();
    EXPECT_EQ(PixelAt(metallic, 16, 16), Color32(0, 0, 0, 255));
}

TEST_F(PaintTest, TileTextureModulatesThePaint) {
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto tile = std::make_shared<Texture2D>(2, 1);
    tile->SetPixels32({Color32(255, 255, 255, 255), Color32(0, 0, 0, 255)});
    tile->Apply();
    auto* sphere = MakeSphere(Color::white(), 1.0f);
    sphere->tileTexture = tile;
    // Four repeats over 64 texels give 16 texels each, 8 white and 8 black.
    sphere->tiling = 4.0f; // four repeats per unit across the quad
    sphere->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    int dark = 0, light = 0;
    for (int x = 0; x < 64; ++x) {
        const Color32 p = PixelAt(s.albedo, x, 32);
        // The limits 64 and 192 leave out blended texels at the stripe edges. That also explains
        // why 10 of each kind is enough, although an ideal pattern has 32.
        if (p.r < 64) ++dark;
        if (p.r > 192) ++light;
    }
    EXPECT_GT(dark, 10);
    EXPECT_GT(light, 10);
}

TEST_F(PaintTest, DecalPaintsItsBoxCutByItsShape) {
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* decal = GameObject::Create("Decal")->AddComponent<PaintDecal>();
    decal->color = Color::green();
    decal->radius = 0.25f;
    decal->hardness = 1000.0f;
    // Shape: only the left half of the decal is kept.
    auto shape = std::make_shared<Texture2D>(4, 1);
    // Only the shape's alpha matters: its opaque pixels are black, yet the result must be pure
    // green.
    shape->SetPixels32({Color32(0, 0, 0, 255), Color32(0, 0, 0, 255), Color32(0, 0, 0, 0), Color32(0, 0, 0, 0)});
    shape->Apply();
    decal->shape = shape;
    decal->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    // Seen from the front (normal -Z, looking along +Z), the decal's right is world +X.
    EXPECT_EQ(PixelAt(s.albedo, 20, 32), Color32(0, 255, 0, 255));
    // This texel is 0.18 from the centre on both axes, so about 0.254 away in a straight line:
    // outside a disc of radius 0.25 but inside the box.
    EXPECT_EQ(PixelAt(s.albedo, 20, 20), Color32(0, 255, 0, 255)); // a square, not a disc
    // At 0.195 to the right this lies within the box, which spans texels 16 to 47, so only the
    // shape can have removed it.
    EXPECT_EQ(PixelAt(s.albedo, 44, 32).a, 0);
    EXPECT_EQ(PixelAt(s.albedo, 10, 32).a, 0); // outside the box
    EXPECT_EQ(PixelAt(s.albedo, 20, 50).a, 0);
}

TEST_F(PaintTest, HitBetweenPaintsWhereTheSegmentMeetsTheMesh) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* brush = GameObject::Create("Brush");
    brush->transform()->SetPosition(Vector3(0.25f, 0.75f, -1.0f)); // forward is +Z, towards the quad
    auto* hit = brush->AddComponent<HitBetween>();
    // From z = -1 the segment reaches z = 1 and crosses the quad at z = 0.
    hit->length = 2.0f;
    auto* sphere = brush->AddComponent<PaintSphere>();
    sphere->color = Color::red();
    sphere->radius = 0.1f;
    sphere->hardness = 1000.0f;

    // No Paint call is made here: HitBetween casts during the step and drives the sphere on the
    // same object.
    Step(1);
    ASSERT_TRUE(hit->lastHit().paintable == s.paintable);
    EXPECT_NEAR(hit->lastHit().point.z, 0.0f, 1e-5f);
    EXPECT_EQ(hit->lastHit().normal, Vector3(0, 0, -1));
    // The hit at (0.25, 0.75) falls on texel (16, 48). The mirrored texel checked next would be
    // painted if the axes were swapped.
    EXPECT_EQ(PixelAt(s.albedo, 16, 48), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(s.albedo, 48, 16).a, 0);

    // Pointing away, nothing is hit or painted.
    brush->transform()->SetPosition(Vector3(0.75f, 0.25f, -3.0f));
    Step(1);
    // A miss must clear the last hit, so that the one from the previous step does not linger.
    EXPECT_TRUE(hit->lastHit().paintable == nullptr);
    EXPECT_EQ(PixelAt(s.albedo, 48, 16).a, 0);
    (void)red;
}

TEST_F(PaintTest, HitBetweenJoinsAFastStroke) {
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* brush = GameObject::Create("Brush");
    brush->transform()->SetPosition(Vector3(0.1f, 0.5f, -1.0f));
    auto* hit = brush->AddComponent<HitBetween>();
    hit->length = 2.0f;
    // Stamps 0.02 apart overlap, as each has a radius of 0.03. The connect distance of 1 exceeds
    // the 0.8 jump between the two steps; a longer jump would not be joined.
    hit->spacing = 0.02f;
    hit->connectDistance = 1.0f;
    auto* sphere = brush->AddComponent<PaintSphere>();
    sphere->radius = 0.03f;
    sphere->hardness = 1000.0f;
    Step(1);
    brush->transform()->SetPosition(Vector3(0.9f, 0.5f, -1.0f));
    Step(1);
    // Columns 6 to 57 have their centres between 0.10 and 0.90, the two ends of the stroke, so a
    // gap anywhere along it fails.
    for (int x = 6; x < 58; ++x) EXPECT_EQ(PixelAt(s.albedo, x, 32).a, 255) << x;
}

TEST_F(PaintTest, MonitorReadsBackAtItsIntervalWithTheChangedCount) {
    // Records the argument of each completed read-back, which shows both how often the monitor
    // fires and what it reports.
    struct Recorder : TextureMonitor {
        std::vector<int> boosts;
        void HandleComplete(int boost) override { boosts.push_back(boost); }
    };
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto* recorder = s.object->AddComponent<Recorder>();
    recorder->SetPaintableTexture(s.albedo);
    recorder->interval = 0.25f;

    Step(14, 1.0f / 60.0f); // 0.233 s
    EXPECT_TRUE(recorder->boosts.empty());
    // 16 steps make 0.267 s, just past the interval, so exactly one read-back is due.
    Step(2, 1.0f / 60.0f);
    ASSERT_EQ(recorder->boosts.size(), 1u);
    EXPECT_EQ(recorder->boosts[0], 64 * 64); // the first read-back counts everything
    EXPECT_EQ(recorder->total(), 64 * 64);   // mask taken from the paintable's mesh

    const int changed = MakeSphere(Color::red(), 0.2f)->Paint(Vector3(0.5f, 0.5f, 0.0f), Vector3(0, 0, -1));
    StepSeconds(0.25f);
    ASSERT_EQ(recorder->boosts.size(), 2u);
    // The monitor reports the texels changed since its previous read-back, which must agree with
    // what Paint returned.
    EXPECT_EQ(recorder->boosts[1], changed);
    StepSeconds(0.25f);
    ASSERT_EQ(recorder->boosts.size(), 3u);
    // The monitor still completes when nothing was painted, with a count of 0, so handlers must
    // cope with that.
    EXPECT_EQ(recorder->boosts[2], 0);
}

TEST_F(PaintTest, NewCurrentTextureIsShownAndCounted) {
    auto* red = MakeColour("Red", Color::red());
    Section s = MakeSection("Section", Vector3::zero(), MakeQuad());
    auto material = std::make_shared<Material>("Standard");
    MeshRenderer* renderer = nullptr;
    {
        Scene::BuildScope scope(*Scene::Current());
        renderer = GameObject::Create("Render mesh")->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
    }
    // This renderer belongs to another object, so the paintable can only reach it through this
    // list.
    s.paintable->otherRenderers.emplace_back(renderer);

    auto replacement = std::make_shared<RenderTexture>(32, 32);
    replacement->Clear(Color32(255, 0, 0, 255));
    s.albedo->SetCurrent(replacement);
    // Checked straight after SetCurrent, without a step or a stamp: the swap itself has to update
    // the material slot named when the channel was created.
    EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), std::static_pointer_cast<Texture>(replacement));
    s.counter->ReadBack();
    // The replacement is 32² where the channel was 64², so the counter must switch to a mask of
    // the new size. Keeping the old one would report 4096 texels instead of 1024.
    EXPECT_EQ(s.counter->total(), 32 * 32);
    EXPECT_EQ(s.counter->Count(red), 32 * 32);
}
