/*
 * Builds UI meshes from Image and RawImage components and checks their geometry instead of
 * rendered pixels. Filled images are judged by the signed area of their triangles, sliced ones
 * also by triangle count. The remaining tests cover what else shapes the drawn result: group
 * alpha, clip rects from masks and the order in which a canvas collects its graphics.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
// The type needs a body because std::make_shared creates one below.
class Sprite {}; // the renderer's sprite is opaque to the interface layer; any object stands in
} // namespace engine

namespace uitest {
namespace {

// Adds up signed triangle areas in the xy plane, so a clockwise triangle lowers the sum and
// overlapping ones count twice. For (0,0), (1,0), (0,1) it adds 0.5 * (1 * 1 - 0 * 0) = 0.5.
// Writing the bound as i + 2 < size gives 0 for an empty mesh and ignores an incomplete last
// triple.
float MeshArea(const UIMesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position;
        const Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area +=
            0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)); // positive when counter-clockwise
    }
    return area;
}

class ImageMeshTest : public UiFixture {
protected:
    void TearDown() override {
        // The resolver is static, so one left in place would carry over into later tests.
        Image::SetSpriteInfoResolver(nullptr);
        UiFixture::TearDown();
    }
    Image* MakeImage(float w, float h) {
        RectTransform* rt = MakeRect("Image", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h});
        return rt->gameObject()->AddComponent<Image>();
    }
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // Share of the full rect that the mesh should cover, from 0 to 1.
    float expectedAreaFraction;
};

class ImageFillTable : public ImageMeshTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTable, FilledImagesCoverTheirShare) {
    const FillCase& c = GetParam();
    Image* image = MakeImage(200, 100);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    UIMesh mesh;
    image->PopulateMesh(mesh);
    EXPECT_NEAR(MeshArea(mesh), 200 * 100 * c.expectedAreaFraction, 1.0f);
    for (const UIVertex& v : mesh.vertices) {
        // The 200 wide image is centred on its origin, so x runs from -100 to 100. Cutting the
        // fill must not push positions or texture coordinates outside the full image.
        EXPECT_GE(v.position.x, -100 - 1e-3f);
        EXPECT_LE(v.position.x, 100 + 1e-3f);
        EXPECT_GE(v.uv.x, -1e-6f);
        EXPECT_LE(v.uv.x, 1 + 1e-6f);
    }
}

using Fill = Image::FillMethod;
// Radial angles are measured as if the rect were a square and then stretched with it. An eighth
// turn from an edge midpoint thus ends at a corner and covers 0.5 * 0.5 * 0.5 = 0.125 of the rect,
// although the image is 200 x 100.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFillTable,
    ::testing::Values(FillCase{"HorizontalHalf", Fill::Horizontal, 0, 0.5f, 0.5f},
                      FillCase{"HorizontalFromRight", Fill::Horizontal, 1, 0.3f, 0.3f},
                      FillCase{"VerticalQuarter", Fill::Vertical, 0, 0.25f, 0.25f},
                      FillCase{"RadialQuarter", Fill::Radial360, 0, 0.25f, 0.25f},
                      FillCase{"RadialEighth", Fill::Radial360, 2, 0.125f, 0.125f},
                      // Radial fills are linear in angle, not area: the 36 degrees left open from an edge
                      // midpoint cut a triangle of tan(36) / 8 of the rect.
                      FillCase{"RadialMost", Fill::Radial360, 3, 0.9f, 1.0f - 0.7265425f / 8.0f},
                      FillCase{"RadialFull", Fill::Radial360, 1, 1.0f, 1.0f},
                      FillCase{"Empty", Fill::Radial360, 0, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(ImageMeshTest, HorizontalFillFromTheLeftKeepsTheLeftPart) {
    Image* image = MakeImage(200, 100);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    UIMesh mesh;
    image->PopulateMesh(mesh);
    // The start value lies far below any vertex, so an empty mesh fails the check instead of
    // passing by accident.
    float maxX = -1e9f;
    for (const UIVertex& v : mesh.vertices)
        maxX = std::max(maxX, v.position.x);
    // A quarter of 200 is 50, counted from the left edge at -100.
    EXPECT_NEAR(maxX, -50, 1e-3f);
}

TEST_F(ImageMeshTest, SlicedAndAspectUseTheResolvedSpriteMetrics) {
    Image::SetSpriteInfoResolver([](const Sprite&, UISpriteInfo& info) {
        info.size = Vector2(64, 32);
        info.border = Vector4(8, 8, 8, 8);
        info.pixelsPerUnit = 100;
        return true;
    });
    Image* image = MakeImage(300, 300);
    image->SetSprite(std::make_shared<Sprite>());
    image->SetType(Image::Type::Sliced);
    UIMesh mesh;
    image->PopulateMesh(mesh);
    // Four borders cut the image into 3 x 3 cells of two triangles each, 18 in all. Dropping the
    // centre cell leaves 16, which also shows that PopulateMesh replaces the contents of a reused
    // mesh instead of adding to them.
    EXPECT_EQ(mesh.TriangleCount(), 18u);
    EXPECT_NEAR(MeshArea(mesh), 300 * 300, 1.0f);
    image->SetFillCenter(false);
    image->PopulateMesh(mesh);
    EXPECT_EQ(mesh.TriangleCount(), 16u);

    image->SetType(Image::Type::Simple);
    image->SetPreserveAspect(true);
    image->PopulateMesh(mesh);
    // The 64 x 32 sprite is twice as wide as high, so in a 300 x 300 rect it keeps the width and
    // shrinks to a height of 150.
    EXPECT_NEAR(MeshArea(mesh), 300 * 150, 1.0f);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(64, 32));
}

TEST_F(ImageMeshTest, RawImageShowsItsUvRect) {
    RectTransform* rt = MakeRect("Raw", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->SetUvRect(Rect(0.25f, 0.5f, 0.5f, 0.25f));
    UIMesh mesh;
    raw->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.25f, 0.5f));
    // Vertices 0 and 2 are opposite corners: the maximum is 0.25 + 0.5 and 0.5 + 0.25, that is
    // 0.75 on both axes.
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(0.75f, 0.75f));
}

TEST_F(ImageMeshTest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* outer = MakeRect("Outer", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = inner->gameObject()->AddComponent<Image>();
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->RendererTint().a, 0.25f);
    // The outer group drops out and only the inner 0.5 is left.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->RendererTint().a, 0.5f);
    // A disabled group loses both its alpha and its ignore flag. The tint is again 0.5, but now it
    // comes from the outer group, as the change of the outer alpha to 1 then proves.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->RendererTint().a, 0.5f);
    outerGroup->SetAlpha(2); // clamped
    EXPECT_FLOAT_EQ(image->RendererTint().a, 1.0f);
}

TEST_F(ImageMeshTest, MasksGiveTheirChildrenAScreenClipRect) {
    RectTransform* viewport = MakeRect("Viewport", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0});
    auto* mask = viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* item = MakeBox("Item", viewport, 0, 0, 500, 50);
    Rect clip;
    EXPECT_FALSE(Clipping::GetScreenClipRect(viewport, nullptr, clip)); // a mask does not clip itself
    ASSERT_TRUE(Clipping::GetScreenClipRect(item, nullptr, clip));
    EXPECT_EQ(clip, Rect(100, 100, 200, 100));
    // The first and third components inset the left and right edges: x moves from 100 to 110 and
    // the width shrinks from 200 to 180.
    mask->SetPadding(Vector4(10, 0, 10, 0));
    ASSERT_TRUE(Clipping::GetScreenClipRect(item, nullptr, clip));
    EXPECT_EQ(clip, Rect(110, 100, 180, 100));
    // The item spans x 100 to 600, so x 400 is on the item but beyond the clip rect, which ends at
    // 290.
    EXPECT_FALSE(Clipping::IsVisibleAt(item, Vector2(400, 120), nullptr));
    EXPECT_TRUE(Clipping::IsVisibleAt(item, Vector2(200, 120), nullptr));
}

TEST_F(ImageMeshTest, CanvasCollectsGraphicsInDrawOrder) {
    RectTransform* a = MakeBox("A", nullptr, 0, 0, 10, 10);
    MakeBox("A1", a, 0, 0, 10, 10);
    RectTransform* b = MakeBox("B", nullptr, 0, 0, 10, 10);
    // B was created last but is drawn first once it is the first sibling. A child follows its
    // parent, so A1 comes after A.
    b->SetAsFirstSibling();
    std::vector<std::string> names;
    for (Graphic* g : canvas->CollectGraphics())
        names.push_back(g->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "A1"}));
}

} // namespace
} // namespace uitest
