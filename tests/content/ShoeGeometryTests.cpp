/*
 * Checks the shoe meshes built from model descriptions, and the reference images rendered from
 * them. Most tests are parameterised over model ids and read one shared, cached geometry per id
 * through Built, so they must not alter it. They cover mesh soundness, placement, the layout of UV
 * islands in the atlas, lacing, collider coverage and the mirrored left shoe. The tests at the end
 * cover the lace order, repeatability of the builder and the colour lookup of the renderer.
 */
#include "content/shoes/ReferenceImageRenderer.h"
#include "content/shoes/ShoeGeometryBuilder.h"
#include "content/shoes/ShoeModelDescription.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Vantorra::Content;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Builds each model once per process and hands out a reference. The reference stays valid as more
// models are added, because std::map does not move its elements. If loading or building throws,
// nothing has been inserted yet, so the next call tries again. The centre given here, (0.1, 0.05,
// 0.6), is the one the placement test expects.
const ShoeGeometry& Built(const std::string& id) {
    static std::map<std::string, ShoeGeometry> cache;
    auto it = cache.find(id);
    if (it == cache.end())
        it =
            cache.emplace(id, ShoeGeometryBuilder::Build(ShoeModelDescription::Load(id), {0.1f, 0.05f, 0.6f}))
                .first;
    return it->second;
}

// NaN and infinity are caught by this explicit test, so a bad vertex fails with a clear cause
// instead of spoiling later sums.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Triangles wind so that their face normal agrees with the vertex normals (front faces outside).
void ExpectSoundMesh(const MeshData& mesh) {
    SCOPED_TRACE(mesh.name);
    // The loops below use one index for positions and normals and take vertex numbers from the
    // triangle list, so consistency has to be settled first. A failed assertion leaves only this
    // helper; the calling test carries on with its next mesh.
    ASSERT_TRUE(mesh.IsConsistent());
    ASSERT_GT(mesh.TriangleCount(), 0);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        ASSERT_TRUE(Finite(mesh.positions[v]));
        ASSERT_TRUE(Finite(mesh.normals[v]));
        ASSERT_NEAR(mesh.normals[v].magnitude(), 1.0f, 1e-3f);
    }
    int disagreeing = 0;
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const int a = mesh.triangles[3 * i], b = mesh.triangles[3 * i + 1], c = mesh.triangles[3 * i + 2];
        const Vector3 face =
            Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // The cross product points to the side from which the triangle is front facing. For a =
        // (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1), and with three normals of (0,0,1) the
        // dot product is 3, which agrees. A triangle without area gives a zero vector and a dot
        // product of 0, so it counts as disagreeing too.
        if (Vector3::Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0.0f) ++disagreeing;
    }
    // Counting first and checking once reports the number of bad triangles in a single failure.
    EXPECT_EQ(disagreeing, 0);
}

// The cross product's length is the area of the parallelogram on the two edges; the triangle is
// half of it.
float TriangleArea(const Vector3& a, const Vector3& b, const Vector3& c) {
    return 0.5f * Vector3::Cross(b - a, c - a).magnitude();
}

// The absolute value makes the result independent of winding. For (0,0), (1,0), (0,1) the signed
// term is 1, and with the last two swapped it is -1; both give an area of 0.5.
float UvArea(const Vector2& a, const Vector2& b, const Vector2& c) {
    return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Edges count as inside. The default slack absorbs rounding at the border, and a slack of zero
// gives the exact rectangle.
bool Inside(const engine::Rect& r, const Vector2& p, float slack = 1e-5f) {
    return p.x >= r.xMin() - slack && p.x <= r.xMax() + slack && p.y >= r.yMin() - slack &&
           p.y <= r.yMax() + slack;
}

// The parameter is a model id, so each TEST_P below runs once for every id in the instantiation
// list.
class ShoeModelGeometry : public ::testing::TestWithParam<const char*> {
protected:
    const ShoeGeometry& geometry() const { return Built(GetParam()); }
};

TEST_P(ShoeModelGeometry, HasTheDescribedSectionsWithSoundMeshes) {
    const ShoeModelDescription description = ShoeModelDescription::Load(GetParam());
    const ShoeGeometry& g = geometry();
    ASSERT_GE(g.sections.size(), 6u);
    ASSERT_LE(g.sections.size(), 10u);
    // The loop indexes both lists with i, so equal counts are asserted before it. Section order
    // has to follow the description.
    ASSERT_EQ(g.sections.size(), description.sections.size());
    for (std::size_t i = 0; i < g.sections.size(); ++i) {
        const ShoeSectionGeometry& s = g.sections[i];
        EXPECT_EQ(s.name, description.sections[i].name);
        EXPECT_EQ(s.targetColourId, description.sections[i].colourId);
        EXPECT_EQ(s.RenderMesh().name, s.name);
        EXPECT_EQ(s.colliderMesh.TriangleCount(), s.paintMesh.TriangleCount());
        ExpectSoundMesh(s.paintMesh);
    }
    ExpectSoundMesh(g.lining);
}

TEST_P(ShoeModelGeometry, SitsAtTheGivenCentreToeAlongPlusX) {
    const ShoeGeometry& g = geometry();
    // Only the sections are merged; lining and laces are left out of the bounds that the centre is
    // checked against.
    MeshData all;
    for (const auto& s : g.sections)
        all.Append(s.paintMesh);
    const engine::Bounds b = all.ComputeBounds();
    EXPECT_NEAR(b.center.x, 0.1f, 1e-4f);
    EXPECT_NEAR(b.center.y, 0.05f, 1e-4f);
    EXPECT_NEAR(b.center.z, 0.6f, 1e-4f);
    EXPECT_NEAR(b.size().x, 0.3f, 0.03f);
    EXPECT_GT(b.min().z, 0.0f);
    EXPECT_LT(b.size().z, b.size().x);
    // The sole is at the bottom and the front is the toe.
    const auto* outsole = g.FindSection("Outsole");
    ASSERT_NE(outsole, nullptr);
    EXPECT_NEAR(outsole->paintMesh.ComputeBounds().min().y, b.min().y, 1e-4f);
    // A model without a ToeCap uses its Vamp as the foremost section.
    const auto* front = g.FindSection("ToeCap") ? g.FindSection("ToeCap") : g.FindSection("Vamp");
    ASSERT_NE(front, nullptr);
    // With the shoe centred at x = 0.1, the middle of this section has to lie beyond about x =
    // 0.15.
    EXPECT_GT(front->paintMesh.ComputeBounds().center.x, b.center.x + 0.05f);
}

TEST_P(ShoeModelGeometry, IslandsAreSeparateAndHoldTheirSectionsUvs) {
    const ShoeGeometry& g = geometry();
    const float atlas = static_cast<float>(ShoeGeometry::AtlasSize);
    for (std::size_t i = 0; i < g.sections.size(); ++i) {
        const auto& s = g.sections[i];
        SCOPED_TRACE(s.name);
        // Islands are held four texels away from every border of the atlas.
        EXPECT_GE(s.islandTexels.xMin(), 4.0f);
        EXPECT_GE(s.islandTexels.yMin(), 4.0f);
        EXPECT_LE(s.islandTexels.xMax(), atlas - 4.0f);
        EXPECT_LE(s.islandTexels.yMax(), atlas - 4.0f);
        for (const Vector2& uv : s.paintMesh.uvs)
            ASSERT_TRUE(Inside(s.uvIsland, uv));
        // Starting at i + 1 visits each pair once, which is enough because the test gives the same
        // answer both ways round.
        for (std::size_t j = i + 1; j < g.sections.size(); ++j) {
            const engine::Rect& a = s.islandTexels;
            const engine::Rect& b = g.sections[j].islandTexels;
            // Two upright rectangles are apart when a gap separates them on at least one axis, and
            // here the gap has to be four texels. If one ends at x = 100, a neighbour starting at
            // 104 passes, while one starting at 103 needs a gap in y instead.
            const bool apart = a.xMax() + 4.0f <= b.xMin() || b.xMax() + 4.0f <= a.xMin() ||
                               a.yMax() + 4.0f <= b.yMin() || b.yMax() + 4.0f <= a.yMin();
            EXPECT_TRUE(apart) << "overlaps " << g.sections[j].name;
        }
    }
    // Sample points of every triangle land in no other section's island.
    for (const auto& s : g.sections) {
        const MeshData& m = s.paintMesh;
        // Steps by seven, so triangles 0, 7, 14 and so on are sampled.
        for (int t = 0; t < m.TriangleCount(); t += 7) {
            const Vector2 a = m.uvs[m.triangles[3 * t]], b = m.uvs[m.triangles[3 * t + 1]],
                          c = m.uvs[m.triangles[3 * t + 2]];
            // The points are the centroid and two points drawn towards a and b. The weights add up
            // to 1, so the points lie inside the triangle. For a = (0,0), b = (6,0), c = (0,6)
            // they are (2,2), (1,1) and (4,1).
            for (const Vector2& p :
                 {(a + b + c) / 3.0f, (a * 4.0f + b + c) / 6.0f, (a + b * 4.0f + c) / 6.0f}) {
                for (const auto& other : g.sections) {
                    // Sections are told apart by address, which works because both loops bind
                    // references into the same vector.
                    if (&other != &s) {
                        ASSERT_FALSE(Inside(other.uvIsland, p, 0.0f)) << s.name << " in " << other.name;
                    }
                }
            }
        }
    }
}

TEST_P(ShoeModelGeometry, TexelDensityIsRoughlyEvenAcrossSections) {
    const ShoeGeometry& g = geometry();
    // The start values lie at the far ends, so the first section replaces both.
    float lo = 1e9f, hi = 0.0f;
    for (const auto& s : g.sections) {
        const MeshData& m = s.paintMesh;
        // The sums are kept in double so that many tiny triangle areas add up without losing
        // precision.
        double world = 0.0, uv = 0.0;
        for (int t = 0; t < m.TriangleCount(); ++t) {
            const int a = m.triangles[3 * t], b = m.triangles[3 * t + 1], c = m.triangles[3 * t + 2];
            world += TriangleArea(m.positions[a], m.positions[b], m.positions[c]);
            uv += UvArea(m.uvs[a], m.uvs[b], m.uvs[c]);
        }
        // The root turns a ratio of areas into a ratio of lengths. A section with a world area of
        // 0.01 and a UV area of 0.04 gives 2 atlas widths per world unit, which times AtlasSize is
        // texels per unit.
        const float density = static_cast<float>(std::sqrt(uv / world)) * ShoeGeometry::AtlasSize;
        lo = std::min(lo, density);
        hi = std::max(hi, density);
    }
    EXPECT_GT(lo, 0.0f);
    // The densest section must stay below twice the density of the sparsest, so 3000 to 5900
    // texels per unit passes and 3000 to 6000 fails.
    EXPECT_LT(hi / lo, 2.0f) << "texels per unit range " << lo << ".." << hi;
}

TEST_P(ShoeModelGeometry, LacedModelsHaveEyeletsLacesAndBows) {
    const ShoeGeometry& g = geometry();
    // A model without laces must leave all lacing data empty, and the rest of the test does not
    // apply to it.
    if (!g.laced) {
        EXPECT_TRUE(g.eyelets.empty());
        EXPECT_TRUE(g.laceOrder.empty());
        EXPECT_EQ(g.laces.TriangleCount(), 0);
        EXPECT_TRUE(g.bows.empty());
        return;
    }
    ASSERT_EQ(g.eyelets.size(), 8u);
    const auto* eyestay = g.FindSection("Eyestay");
    // Fallback surface for models without an Eyestay: everything except the two sole sections.
    MeshData upper;
    for (const auto& s : g.sections)
        if (s.name != "Outsole" && s.name != "Midsole") upper.Append(s.paintMesh);
    for (int k = 0; k < 4; ++k) {
        const auto* left = g.FindEyelet("Eyelet_L" + std::to_string(k));
        const auto* right = g.FindEyelet("Eyelet_R" + std::to_string(k));
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // Left eyelets lie on the +z side of the shoe's centre and right ones on the -z side.
        EXPECT_GT(left->position.z, g.centre.z);
        EXPECT_LT(right->position.z, g.centre.z);
        EXPECT_NEAR(left->normal.magnitude(), 1.0f, 1e-3f);
        EXPECT_GT(left->normal.y, 0.0f);
        // On the eyestay (or the upper), not floating.
        const MeshData& near = eyestay ? eyestay->paintMesh : upper;
        // This measures to the nearest vertex and not to the surface, so the limit has to leave
        // room for the spacing of the vertices. A coarser mesh could fail with the eyelet still in
        // place.
        float closest = 1e9f;
        for (const Vector3& p : near.positions)
            closest = std::min(closest, Vector3::Distance(p, left->position));
        EXPECT_LT(closest, 0.004f);
        if (k > 0) {
            // Numbers rise towards the toe, which points along +x.
            EXPECT_GT(left->position.x, g.FindEyelet("Eyelet_L" + std::to_string(k - 1))->position.x);
        }
    }
    EXPECT_EQ(g.laceOrder, (std::vector<int>{4, 1, 6, 3, 7, 2, 5, 0}));
    ExpectSoundMesh(g.laces);
    ASSERT_EQ(g.bows.size(), 2u);
    for (const auto& bow : g.bows)
        ExpectSoundMesh(bow);
}

TEST_P(ShoeModelGeometry, BoxingCollidersCoverTheShoe) {
    const ShoeGeometry& g = geometry();
    ASSERT_GE(g.boxingColliders.size(), 3u);
    // Every fifth vertex is tested. It is enough for one box to contain it, so the boxes may
    // overlap and only their union has to cover the shoe.
    for (const auto& s : g.sections)
        for (std::size_t v = 0; v < s.paintMesh.positions.size(); v += 5) {
            bool covered = false;
            for (const auto& box : g.boxingColliders)
                covered = covered || box.Contains(s.paintMesh.positions[v]);
            ASSERT_TRUE(covered) << s.name;
        }
}

TEST_P(ShoeModelGeometry, LeftShoeIsTheMirrorImage) {
    const ShoeGeometry& right = geometry();
    // The mirror plane is z = centre.z. With a centre of 0.6, a vertex at z = 0.63 moves to 0.57,
    // and both sides of the comparison below become -0.03.
    const ShoeGeometry left = ShoeGeometryBuilder::MirrorToLeft(right);
    EXPECT_TRUE(left.isLeft);
    for (std::size_t i = 0; i < left.sections.size(); ++i) {
        // Reflecting positions and normals alone turns every face inside out, so the mirror has to
        // reverse the winding as well. This check fails if it does not.
        ExpectSoundMesh(left.sections[i].paintMesh);
        // Comparing the first vertices relies on the mirror keeping the vertex order.
        const Vector3 r = right.sections[i].paintMesh.positions.front();
        const Vector3 l = left.sections[i].paintMesh.positions.front();
        EXPECT_NEAR(l.z - right.centre.z, right.centre.z - r.z, 1e-5f);
        // The UVs are compared exactly: both shoes use the same atlas layout, so the mirror must
        // not touch them.
        EXPECT_EQ(left.sections[i].paintMesh.uvs, right.sections[i].paintMesh.uvs);
    }
    // Index 7 is the side letter, as in Eyelet_L0. An L has to be on the +z side after mirroring
    // too, so names must change along with positions.
    for (const auto& e : left.eyelets)
        EXPECT_EQ(e.name[7] == 'L', e.position.z > left.centre.z) << e.name;
    // The mirrored lace still runs through the eyelets in its order.
    if (left.laced) {
        // The lace order holds indices into the eyelet list, so list and order have to stay
        // matched through the mirror.
        const Vector3 first = left.eyelets[left.laceOrder.front()].position;
        float closest = 1e9f;
        for (const Vector3& p : left.laces.positions)
            closest = std::min(closest, Vector3::Distance(p, first));
        EXPECT_LT(closest, 0.005f);
    }
}

TEST_P(ShoeModelGeometry, ConvertsToEngineMeshes) {
    const auto& s = geometry().sections.front();
    auto mesh = s.paintMesh.ToMesh();
    EXPECT_EQ(mesh->name, s.name);
    EXPECT_EQ(mesh->vertexCount(), s.paintMesh.VertexCount());
    EXPECT_EQ(mesh->triangles(), s.paintMesh.triangles);
    EXPECT_NEAR(mesh->bounds().center.x, s.paintMesh.ComputeBounds().center.x, 1e-5f);
}

TEST_P(ShoeModelGeometry, ReferenceImageShowsEverySectionColour) {
    const ShoeGeometry& g = geometry();
    std::map<std::string, Color> colours;
    std::vector<engine::Color32> expected;
    for (std::size_t i = 0; i < g.sections.size(); ++i) {
        // Hues are spread evenly, so six sections get 0, 60, 120, 180, 240 and 300 degrees and no
        // two share a colour.
        const Color c = Color::HSVToRGB(static_cast<float>(i) / g.sections.size(), 0.9f, 0.9f);
        colours[g.sections[i].name] = c;
        expected.push_back(engine::Color32(c));
    }
    ReferenceImageRenderer::Options options;
    // Shading would alter the colours and laces would hide parts of the shoe. With both off,
    // pixels can be compared for exact equality.
    options.shading = 0.0f;
    options.drawLaces = false;
    const RgbaImage image = ReferenceImageRenderer::Render(g, colours, options);
    ASSERT_EQ(image.width, 512);
    ASSERT_EQ(image.pixels.size(), 512u * 512u);
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_EQ(image.At(511, 511).a, 0);
    // Pixels blended at a border match none of the expected colours and are simply not counted.
    std::vector<int> counts(expected.size(), 0);
    for (const auto& p : image.pixels)
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (p.a == 255 && p.r == expected[i].r && p.g == expected[i].g && p.b == expected[i].b)
                ++counts[i];
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_GT(counts[i], 20) << g.sections[i].name;
}

// A new model gets these tests only once its id is listed here.
INSTANTIATE_TEST_SUITE_P(Models, ShoeModelGeometry,
                         ::testing::Values("Shoe_Runner", "Shoe_HighTop", "Shoe_Court", "Shoe_Skate",
                                           "Shoe_Trail", "Shoe_SlipOn", "Shoe_VIP_Luxe", "Shoe_VIP_Gold"));

TEST(ShoeGeometryBuilder, LaceOrderCrissCrossesAndReturns) {
    // With n eyelets per side, one side holds 0 to n - 1 and the other n to 2n - 1. For n = 4 the
    // lace goes 4, 1, 6, 3, crosses at the last pair to 7, and comes back over 2, 5, 0, using each
    // hole once.
    EXPECT_EQ(ShoeGeometryBuilder::DefaultLaceOrder(4), (std::vector<int>{4, 1, 6, 3, 7, 2, 5, 0}));
    EXPECT_EQ(ShoeGeometryBuilder::DefaultLaceOrder(3), (std::vector<int>{3, 1, 5, 2, 4, 0}));
}

TEST(ShoeGeometryBuilder, SameDescriptionGivesSameGeometry) {
    const auto d = ShoeModelDescription::Load("Shoe_Court");
    // Both shoes are built directly, since Built would return the same cached object twice and
    // prove nothing. Positions are compared without tolerance.
    const ShoeGeometry a = ShoeGeometryBuilder::Build(d);
    const ShoeGeometry b = ShoeGeometryBuilder::Build(d);
    ASSERT_EQ(a.sections.size(), b.sections.size());
    for (std::size_t i = 0; i < a.sections.size(); ++i)
        EXPECT_EQ(a.sections[i].paintMesh.positions, b.sections[i].paintMesh.positions);
}

TEST(ReferenceImageRenderer, TargetColoursComeFromTheCatalogueLookUp) {
    const ShoeGeometry& g = Built("Shoe_SlipOn");
    std::vector<std::string> asked;
    ReferenceImageRenderer::Options options;
    options.width = 128;
    options.height = 96;
    // Lining and laces are red like every section, so a green or blue value in a drawn pixel shows
    // a colour from some other source.
    options.liningColour = Color::red();
    options.laceColour = Color::red();
    const RgbaImage image = ReferenceImageRenderer::RenderTargets(
        g,
        [&](const std::string& id) {
            asked.push_back(id);
            return Color::red();
        },
        options);
    // The lookup has to run exactly once per section, even where sections share a colour id.
    EXPECT_EQ(asked.size(), g.sections.size());
    int opaque = 0;
    for (const auto& p : image.pixels) {
        // Only fully transparent pixels are skipped; partly covered edges have to be pure red as
        // well.
        if (p.a == 0) continue;
        ++opaque;
        EXPECT_EQ(p.g, 0);
        EXPECT_EQ(p.b, 0);
    }
    // The shoe has to fill more than a sixth of the picture: 2048 of 12288 pixels.
    EXPECT_GT(opaque, 128 * 96 / 6);
}

} // namespace
