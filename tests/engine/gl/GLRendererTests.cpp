/*
 * Checks the renderer by what ends up on screen: a test builds a small scene with the fixture's
 * helpers, calls Render, and compares pixels of the 64 x 64 read-back, or the last frame's upload
 * counters, with worked-out values. Scene and renderer live on between Render calls in one test,
 * so a second frame shows the effect of just the change made in between. Pixel (0, 0) is the
 * lower-left corner, and Near lets a channel differ by 3. Interface tests add an overlay canvas
 * whose units are pixels.
 */
#include "GLTestScene.h"

#include "engine/core/Layers.h"
#include "engine/gl/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace gltest;

const Color Blue(0.0f, 0.0f, 1.0f, 1.0f);
const Color32 Blue32(0, 0, 255, 255);

using GLRendererTest = GLSceneTest;

// The cube's front face is 2.5 units from the camera, where a 60 degree view reaches 2.5 x tan 30
// = 1.44 units up from the middle. Its half side of 0.5 takes about a third of that, some 11 of 32
// pixels, so the centre hits the cube and the corners miss it.
TEST_F(GLRendererTest, LitRedCubeFillsTheCentreAndLeavesTheCornersClear) {
    AddCamera(Vector3(0, 0, -3), Blue);
    AddMesh(MakeCube(), MakeMaterial("Standard", Color::red()), Vector3(0, 0, 0));
    Render();

    // Lighting dims the red by an amount the test does not fix, so green and blue are limited
    // relative to red rather than to exact values.
    const Color32 centre = Pixel(Size / 2, Size / 2);
    EXPECT_GT(centre.r, 100) << "centre should be lit red";
    EXPECT_LT(centre.g, centre.r / 3);
    EXPECT_LT(centre.b, centre.r / 3);
    for (auto [x, y] : {std::pair{0, 0}, {Size - 1, 0}, {0, Size - 1}, {Size - 1, Size - 1}})
        EXPECT_TRUE(Near(Pixel(x, y), Blue32)) << "corner " << x << "," << y;
}

TEST_F(GLRendererTest, OnlyFrontFacesAreDrawn) {
    // A clockwise quad faces the camera; the same quad wound the other way shows its back.
    AddCamera(Vector3(0, 0, -2), Blue);
    MeshRenderer* quad = AddMesh(MakeQuad(1.0f), MakeMaterial("Unlit", Color::white()), Vector3(0, 0, 0));
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Color32(255, 255, 255, 255)));

    // Only the triangle order differs from the first mesh; corners and normals are the same, so
    // blue here comes from culling and not from shading.
    quad->GetComponent<MeshFilter>()->SetSharedMesh(MakeQuad(1.0f, true));
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Blue32));
}

TEST_F(GLRendererTest, CullingMaskHidesOtherLayers) {
    Camera* camera = AddCamera(Vector3(0, 0, -2), Blue);
    MeshRenderer* quad = AddMesh(MakeQuad(1.0f), MakeMaterial("Unlit", Color::white()), Vector3(0, 0, 0));
    quad->gameObject()->SetLayer(8);
    camera->cullingMask = LayerMask::Everything & ~(1u << 8);
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Blue32));

    camera->cullingMask = 1u << 8;
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Color32(255, 255, 255, 255)));
}

// No mesh is needed, since the two clear colours tell the cameras apart. The left camera has the
// greater depth and draws second, into columns 0 to 31; drawn first, its green would be wiped by
// the full-screen clear.
TEST_F(GLRendererTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera* full = AddCamera(Vector3(0, 0, -2), Blue, "Full");
    full->depth = 0;
    Camera* left = AddCamera(Vector3(0, 0, -2), Color::green(), "Left");
    left->depth = 1;
    left->rect = Rect(0, 0, 0.5f, 1);
    Render();
    EXPECT_TRUE(Near(Pixel(4, Size / 2), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(Pixel(Size - 4, Size / 2), Blue32));
}

TEST_F(GLRendererTest, CameraRendersIntoItsTargetTextureImage) {
    auto target = std::make_shared<RenderTexture>(32, 16);
    Camera* camera = AddCamera(Vector3(0, 0, -2), Color::green(), "TextureCamera");
    camera->targetTexture = target;
    AddMesh(MakeQuad(0.5f), MakeMaterial("Unlit", Color::white()), Vector3(0, 0, 0));
    const auto versionBefore = target->Version();
    Render();

    EXPECT_NE(target->Version(), versionBefore);
    // Rows of 32 pixels follow one another, so the middle pixel (16, 8) is at 8 * 32 + 16 = 272.
    // The quad reaches less than 2 pixels from the middle at this size, hence the exact sample.
    const auto& image = target->Pixels();
    ASSERT_EQ(image.size(), 32u * 16u);
    EXPECT_TRUE(Near(image[8 * 32 + 16], Color32(255, 255, 255, 255))) << "quad in the middle";
    EXPECT_TRUE(Near(image[0], Color32(0, 255, 0, 255))) << "clear colour in the corner";
    // Nothing drew to the screen, which stays black.
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Color32(0, 0, 0, 255)));
}

TEST_F(GLRendererTest, GradientSkyRunsFromTopColourToBottomColour) {
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_Color1", Color(1, 0, 0, 1));
    sky->SetColor("_Color2", Color(0, 1, 0, 1));
    RenderSettings::SetSkybox(sky);
    Camera* camera = AddCamera(Vector3(0, 0, -2), Blue);
    // AddCamera sets a solid colour clear, so the sky has to be switched on here. The flag stays
    // set for the second frame, which is what makes that frame test the fallback.
    camera->clearFlags = CameraClearFlags::Skybox;
    Render();

    const Color32 top = Pixel(Size / 2, Size - 1);
    const Color32 bottom = Pixel(Size / 2, 0);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.g, 10);
    EXPECT_GT(bottom.g, 245);
    EXPECT_LT(bottom.r, 10);
    const Color32 middle = Pixel(Size / 2, Size / 2);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.g, 128, 8);

    // Without a sky material the camera falls back to its background colour.
    RenderSettings::SetSkybox(nullptr);
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size - 1), Blue32));
}

TEST_F(GLRendererTest, TexturesUploadOnlyTheirChangedRows) {
    auto texture = std::make_shared<Texture2D>(16, 16);
    std::vector<Color32> white(16 * 16, Color32(255, 255, 255, 255));
    texture->SetPixels32(white);
    texture->Apply();
    // Point filtering keeps the rows painted below from blending with the white ones. The centre
    // pixel falls at about 0.51 of the quad's height, and 0.51 x 16 = 8.1 puts it in texel row 8,
    // one of the two red rows.
    texture->filterMode = FilterMode::Point;
    auto material = MakeMaterial("Unlit", Color::white());
    material->SetMainTexture(texture);
    AddCamera(Vector3(0, 0, -1), Blue);
    // Fills the whole view: 60 degree field of view at distance 1 is 1.155 units high.
    AddMesh(MakeQuad(1.2f), material, Vector3(0, 0, 0));
    Render();
    EXPECT_EQ(renderer->lastFrameStats().uploads.textureFullUploads, 1);

    // Rows 7 and 8 touch, so they are expected as one row upload that carries two rows.
    for (int x = 0; x < 16; ++x)
        for (int y = 7; y <= 8; ++y)
            texture->SetPixel(x, y, Color::red());
    texture->Apply();
    Render();
    const auto& uploads = renderer->lastFrameStats().uploads;
    EXPECT_EQ(uploads.textureFullUploads, 0);
    EXPECT_EQ(uploads.textureRowUploads, 1);
    EXPECT_EQ(uploads.uploadedRows, 2);
    const Color32 centre = Pixel(Size / 2, Size / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);

    Render();
    EXPECT_EQ(renderer->lastFrameStats().uploads.uploadedRows, 0) << "unchanged textures are not uploaded";
}

TEST_F(GLRendererTest, PaintedRenderTexturesUploadOnlyTheRowsThatChanged) {
    auto paint = std::make_shared<RenderTexture>(16, 16);
    paint->filterMode = FilterMode::Point;
    paint->Clear(Color32(255, 255, 255, 255));
    auto material = MakeMaterial("Unlit", Color::white());
    material->SetMainTexture(paint);
    AddCamera(Vector3(0, 0, -1), Blue);
    AddMesh(MakeQuad(1.2f), material, Vector3(0, 0, 0));
    Render();
    EXPECT_EQ(renderer->lastFrameStats().uploads.textureFullUploads, 1);

    // A CPU writer (the painter) changes two rows and only says that the image changed.
    for (int x = 0; x < 16; ++x)
        for (int y = 7; y <= 8; ++y)
            paint->Pixels()[static_cast<std::size_t>(y * 16 + x)] = Color32(255, 0, 0, 255);
    // MarkWritten carries no row range and the writes through Pixels() name none either, so the
    // two changed rows have to be worked out from the image contents.
    paint->MarkWritten();
    Render();
    const auto& uploads = renderer->lastFrameStats().uploads;
    EXPECT_EQ(uploads.textureFullUploads, 0);
    EXPECT_EQ(uploads.textureRowUploads, 1);
    EXPECT_EQ(uploads.uploadedRows, 2);
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Color32(255, 0, 0, 255)));
}

TEST_F(GLRendererTest, ChangedMeshesUploadAgain) {
    AddCamera(Vector3(0, 0, -2), Blue);
    auto mesh = MakeQuad(0.2f);
    AddMesh(mesh, MakeMaterial("Unlit", Color::white()), Vector3(0, 0, 0));
    Render();
    EXPECT_EQ(renderer->lastFrameStats().uploads.meshUploads, 1);
    EXPECT_TRUE(Near(Pixel(4, Size / 2), Blue32));

    // The same mesh object is edited in place, so the change has to be noticed without a new
    // pointer. Four corners replace four, which keeps indices, normals and UVs valid. Column 4
    // looks at x = -0.99, inside the new span from -2 to 0.1.
    mesh->SetVertices({{-2, -0.1f, 0}, {-2, 0.1f, 0}, {0.1f, 0.1f, 0}, {0.1f, -0.1f, 0}});
    Render();
    EXPECT_EQ(renderer->lastFrameStats().uploads.meshUploads, 1);
    EXPECT_TRUE(Near(Pixel(4, Size / 2), Color32(255, 255, 255, 255)))
        << "the quad now reaches the left edge";
    // A renderer that uploaded meshes in each frame would pass the checks above and fail this one.
    Render();
    EXPECT_EQ(renderer->lastFrameStats().uploads.meshUploads, 0);
}

TEST_F(GLRendererTest, PaintAlbedoShowsTheBaseColourWhereItIsTransparent) {
    // Left half painted green, right half untouched (transparent) over a white base.
    auto paint = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            paint->SetPixel(x, y, Color::green());
    paint->Apply();
    paint->filterMode = FilterMode::Point;
    auto material = MakeMaterial("Standard", Color::white());
    material->SetMainTexture(paint);
    AddCamera(Vector3(0, 0, -1), Color::black());
    AddMesh(MakeQuad(1.2f), material, Vector3(0, 0, 0));
    Render();

    // The quad overfills the view, so screen quarters are not texture quarters: column 16 lands in
    // texel column 2 and column 48 in texel column 5, on either side of the border between 3 and
    // 4.
    const Color32 painted = Pixel(Size / 4, Size / 2);
    const Color32 bare = Pixel(3 * Size / 4, Size / 2);
    EXPECT_GT(painted.g, 80);
    EXPECT_LT(painted.r, painted.g / 3);
    EXPECT_GT(bare.r, 80);
    EXPECT_NEAR(bare.r, bare.g, 12) << "unpainted texels show the white base";
}

// Adds a camera that clears to black and an overlay canvas, so that what the interface draws
// stands out as lit pixels. LitPixels and Pixel read the last frame, so Render has to come first.
class GLInterfaceTest : public GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        // GTEST_SKIP only returns from the base SetUp, so this one has to stop by itself; canvas
        // then stays null and the test body is not run.
        if (IsSkipped()) return;
        AddCamera(Vector3(0, 0, -2), Color::black());
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    /// A rect placed by its lower-left corner, in pixels (the overlay canvas is at scale 1).
    RectTransform* MakeRect(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors at one point the size delta is the full size, not an addition to the
        // parent's, and with the pivot in the same corner the anchored position is the rect's
        // lower-left corner.
        rt->SetAnchorMin(Vector2(0, 0));
        rt->SetAnchorMax(Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetSizeDelta(Vector2(w, h));
        rt->SetAnchoredPosition(Vector2(x, y));
        return rt;
    }
    /// Pixels that are not black, and whether all of them lie inside [x0, x1) x [y0, y1).
    int LitPixels(int x0, int y0, int x1, int y1, bool& allInside) const {
        int count = 0;
        // Stays true when nothing is lit, so callers check the count as well; an empty frame would
        // otherwise pass.
        allInside = true;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const Color32 p = Pixel(x, y);
                // A channel sum below 30 counts as black, which ignores faint traces; pure red
                // with a sum of 255 is far above it.
                if (p.r + p.g + p.b < 30) continue;
                ++count;
                if (x < x0 || x >= x1 || y < y0 || y >= y1) allInside = false;
            }
        }
        return count;
    }

    Canvas* canvas = nullptr;
};

TEST_F(GLInterfaceTest, ImageIsDrawnOverTheSceneInItsRect) {
    RectTransform* rt = MakeRect("Box", nullptr, 8, 16, 20, 10);
    rt->gameObject()->AddComponent<Image>()->SetColor(Color::red());
    Render();
    bool inside = false;
    // 20 x 10 = 200 pixels, from (8, 16) up to but not including (28, 26). The exact count
    // together with the flag catches a rect that is shifted or grown by a single pixel.
    EXPECT_EQ(LitPixels(8, 16, 28, 26, inside), 200);
    EXPECT_TRUE(inside);
    EXPECT_TRUE(Near(Pixel(10, 20), Color32(255, 0, 0, 255)));
}

TEST_F(GLInterfaceTest, RectMaskClipsChildrenAndCanvasGroupFades) {
    RectTransform* mask = MakeRect("Mask", nullptr, 16, 16, 16, 16);
    mask->gameObject()->AddComponent<RectMask2D>();
    // In canvas pixels the child spans 6 to 66 on both axes, past the mask on all four sides, so
    // only the mask's 16 x 16 = 256 pixels may light up.
    RectTransform* child = MakeRect("Child", mask, -10, -10, 60, 60);
    child->gameObject()->AddComponent<Image>()->SetColor(Color::white());
    Render();
    bool inside = false;
    EXPECT_EQ(LitPixels(16, 16, 32, 32, inside), 256);
    EXPECT_TRUE(inside);

    // The group sits on the mask's object and not on the image, so the alpha has to reach the
    // child through the hierarchy.
    auto* group = mask->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Render();
    EXPECT_NEAR(Pixel(20, 20).r, 128, 4) << "half transparent white over black";
    group->SetAlpha(0.0f);
    Render();
    EXPECT_EQ(LitPixels(0, 0, Size, Size, inside), 0);
}

TEST_F(GLInterfaceTest, TextPixelsFallInsideItsRect) {
    if (!Font::GetDefault()) GTEST_SKIP() << "no default font installed";
    Font::KeepDefaultUntilExit();
    RectTransform* rt = MakeRect("Label", nullptr, 4, 20, 56, 24);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Hello");
    text->SetFontSize(16);
    text->SetColor(Color::white());
    Render();
    bool inside = false;
    // Glyph shapes depend on the font in use, so the test asks for more than 30 of the rect's 56 x
    // 24 = 1344 pixels and for none outside.
    const int lit = LitPixels(4, 20, 60, 44, inside);
    EXPECT_GT(lit, 30) << "the glyphs draw";
    EXPECT_TRUE(inside);
}

TEST_F(GLRendererTest, WorldSpaceCanvasDrawsInTheCameraPassBehindNearerObjects) {
    // A white panel on a world-space canvas at z = 0, one unit wide, seen by a camera at z = -2;
    // a red cube in front covers its left half.
    AddCamera(Vector3(0, 0, -2), Blue);
    GameObject* canvasObject = GameObject::Create("WorldCanvas");
    auto* canvasRect = canvasObject->AddComponent<RectTransform>();
    Canvas* worldCanvas = canvasObject->AddComponent<Canvas>();
    worldCanvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    // 100 canvas units at a scale of 0.01 give 1 world unit. At distance 2 that is about 28
    // pixels, roughly columns 18 to 46, so the samples at columns 24 and 40 both lie on the panel.
    canvasRect->SetSizeDelta(Vector2(100, 100));
    canvasRect->SetPosition(Vector3(0, 0, 0));
    canvasRect->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    GameObject* panel = GameObject::Create("Panel", canvasObject->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->SetSizeDelta(Vector2(100, 100));
    panel->AddComponent<Image>()->SetColor(Color::white());
    MeshRenderer* cube = AddMesh(MakeCube(), MakeMaterial("Unlit", Color::red()), Vector3(-0.5f, 0, -0.6f));
    cube->transform()->SetLocalScale(Vector3(1.0f, 0.5f, 0.5f));
    Render();

    const int quarter = Size / 4;
    EXPECT_TRUE(Near(Pixel(Size / 2 + quarter / 2, Size / 2), Color32(255, 255, 255, 255)))
        << "the panel shows where nothing is in front of it ";
    EXPECT_TRUE(Near(Pixel(Size / 2 - quarter / 2, Size / 2), Color32(255, 0, 0, 255)))
        << "the nearer cube hides the panel";
    EXPECT_TRUE(Near(Pixel(2, 2), Blue32)) << "nothing is drawn at the canvas's world numbers taken as pixels";

    // Behind the cube entirely: the panel moves back and the cube grows over all of it.
    cube->transform()->SetLocalScale(Vector3(3.0f, 3.0f, 0.5f));
    cube->transform()->SetPosition(Vector3(0, 0, -0.6f));
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Color32(255, 0, 0, 255)));

    // A camera that does not see the canvas's layer does not draw it.
    cube->gameObject()->SetActive(false);
    // Canvas and panel both change layer, so the result does not depend on which of the two is
    // held against the camera's mask.
    canvasObject->SetLayer(9);
    panel->SetLayer(9);
    Camera::allCameras().front()->cullingMask = LayerMask::Everything & ~(1u << 9);
    Render();
    EXPECT_TRUE(Near(Pixel(Size / 2, Size / 2), Blue32));
}

TEST_F(GLInterfaceTest, ThreeDObjectsUnderAnOverlayCanvasDrawInHierarchyOrderAtTheirPixels) {
    // Behind: a blue backdrop. Then a red cube 20 pixels wide at (32, 32). Then a green strip over the
    // cube's right half. A scene camera looking at the cube's world numbers must not draw it again.
    RectTransform* backdrop = MakeRect("Backdrop", nullptr, 0, 0, Size, Size);
    backdrop->gameObject()->AddComponent<Image>()->SetColor(Blue);
    // A rect without size serves as a placed scale: the unit cube below it spans 22 to 42 pixels
    // on both axes.
    RectTransform* anchor = MakeRect("ShoeAnchor", nullptr, 32, 32, 0, 0);
    anchor->SetLocalScale(Vector3(20, 20, 20));
    GameObject* cube = GameObject::Create("Cube", anchor->transform());
    cube->AddComponent<MeshFilter>()->SetSharedMesh(MakeCube());
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Unlit", Color::red()));
    // Created last, so it follows the cube in the hierarchy. It covers columns 36 to 43; column 39
    // is sampled where both overlap, column 27 on the cube alone.
    RectTransform* strip = MakeRect("Strip", nullptr, 36, 0, 8, Size);
    strip->gameObject()->AddComponent<Image>()->SetColor(Color::green());
    Render();

    EXPECT_TRUE(Near(Pixel(27, 32), Color32(255, 0, 0, 255))) << "the cube over the backdrop";
    EXPECT_TRUE(Near(Pixel(39, 32), Color32(0, 255, 0, 255))) << "the later strip over the cube";
    EXPECT_TRUE(Near(Pixel(32, 50), Blue32)) << "above the cube, the backdrop";
    EXPECT_TRUE(Near(Pixel(18, 32), Blue32)) << "the cube is 20 pixels wide";

    // Faded out with its screen: neither the interface nor the scene camera draws it.
    auto* group = anchor->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    // With the backdrop gone, the sampled pixel shows the camera's black clear unless something
    // draws the cube. The strip stays active but starts at column 36, to the right of the sample.
    backdrop->gameObject()->SetActive(false);
    Camera* camera = Camera::allCameras().front();
    // Puts the camera straight in front of the cube's world position. From there the cube would
    // cover about 11 pixels on each side of the middle, column 27 included, if the scene pass took
    // it.
    camera->transform()->SetPosition(Vector3(32, 32, -60));
    Render();
    EXPECT_TRUE(Near(Pixel(27, 32), Color32(0, 0, 0, 255)));
}

TEST_F(GLInterfaceTest, ThreeDObjectsInTheInterfaceAreDepthTestedAmongThemselves) {
    // Two overlapping quads in one run: the nearer (smaller z) wins whatever the hierarchy order.
    RectTransform* anchor = MakeRect("Anchor", nullptr, 32, 32, 0, 0);
    anchor->SetLocalScale(Vector3(30, 30, 30));
    auto quad = [&](const char* name, float z, const Color& color) {
        GameObject* go = GameObject::Create(name, anchor->transform());
        go->transform()->SetLocalPosition(Vector3(0, 0, z));
        go->AddComponent<MeshFilter>()->SetSharedMesh(MakeQuad(1.0f));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Unlit", color));
    };
    // The nearer quad comes first in the hierarchy, so drawing in order without a depth test would
    // leave red on top.
    quad("Near", -0.5f, Color::green());
    quad("Far", 0.5f, Color::red());
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), Color32(0, 255, 0, 255)));
}

// Frames are counted by engine steps, and only while attached: two steps give 2, and a third after
// Detach leaves it there. No GL context is involved, so this runs where the others skip.
TEST(NullRendererTest, KeepsNoImage) {
    engine::Engine engine;
    engine::NullRenderer renderer;
    renderer.Attach(engine);
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frameCount(), 2);
    std::vector<engine::Color32> pixels;
    // Starting from 1 shows that ReadFrame writes the width even when it returns false.
    int w = 1, h = 1;
    EXPECT_FALSE(renderer.ReadFrame(pixels, w, h));
    EXPECT_EQ(w, 0);
    renderer.Detach();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frameCount(), 2);
}

} // namespace
