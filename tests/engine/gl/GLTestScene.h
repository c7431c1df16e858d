#pragma once
// Shared pieces of the renderer tests: one offscreen GL context for the whole test program (made
// once; tests skip when the machine has no EGL display), a renderer per test, and scene builders.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScreen.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gltest {

using namespace engine;

/// The program-wide offscreen context, or null (with the reason) when EGL gives none.
inline OffscreenContext* SharedContext(std::string* reason = nullptr) {
    static std::string why;
    static std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(&why);
    if (reason) *reason = why;
    return context.get();
}

/// A renderer over the shared context for frames of `width` x `height` pixels, with the screen and
/// the canvas set to that size while it lives and put back when it goes, so later tests keep theirs.
/// Make it once SharedContext() has given a context; call Initialize before drawing.
class ScreenSizedRenderer {
public:
    ScreenSizedRenderer(OffscreenContext& context, int width, int height) : renderer(context) {
        Screen::SetResolution(width, height);
        CanvasScreen::SetSize(width, height);
        renderer.SetFrameSize(width, height);
    }
    ~ScreenSizedRenderer() {
        Screen::SetResolution(screenWidth, screenHeight);
        CanvasScreen::SetSize(canvasWidth, canvasHeight);
    }
    ScreenSizedRenderer(const ScreenSizedRenderer&) = delete;
    ScreenSizedRenderer& operator=(const ScreenSizedRenderer&) = delete;

    /// False, with the reason in `error`, when the renderer's GL objects cannot be made.
    bool Initialize(std::string* error) { return renderer.Initialize(error); }

private:
    // Taken before the constructor's body changes them.
    int screenWidth = Screen::width(), screenHeight = Screen::height();
    int canvasWidth = CanvasScreen::width(), canvasHeight = CanvasScreen::height();

public:
    GLRenderer renderer;
};

/// A square of side `size` at z = 0 facing -z (towards a camera behind it), wound clockwise as
/// seen from there unless `reversed`.
inline std::shared_ptr<Mesh> MakeQuad(float size = 1.0f, bool reversed = false) {
    auto mesh = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    if (reversed)
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    else
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

/// A unit cube centred on the origin, faces wound clockwise seen from outside, flat normals.
inline std::shared_ptr<Mesh> MakeCube() {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    const Vector3 faceNormals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& n : faceNormals) {
        const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        const Vector3 right = Vector3::Cross(n, up); // seen from outside: right x up points inwards
        const Vector3 c = n * 0.5f;
        const int base = static_cast<int>(positions.size());
        const Vector3 r = right * 0.5f;
        const Vector3 u = up * 0.5f;
        positions.insert(positions.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
        normals.insert(normals.end(), {n, n, n, n});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

class GLSceneTest : public testsupport::SceneFixture {
protected:
    static constexpr int Size = 64;

    void SetUp() override {
        SceneFixture::SetUp();
        RenderSettings::Reset();
        std::string reason;
        OffscreenContext* context = SharedContext(&reason);
        if (!context) GTEST_SKIP() << "no EGL display for offscreen rendering: " << reason;
        renderer = std::make_unique<GLRenderer>(*context);
        renderer->SetFrameSize(Size, Size);
        std::string error;
        ASSERT_TRUE(renderer->Initialize(&error)) << error;
    }
    void TearDown() override {
        renderer.reset();
        RenderSettings::Reset();
        SceneFixture::TearDown();
    }

    /// A perspective camera at `position` looking along +z, clearing to `background`.
    Camera* AddCamera(const Vector3& position, const Color& background, const std::string& name = "Camera") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        camera->fieldOfView = 60.0f;
        return camera;
    }
    MeshRenderer* AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                          const Vector3& position, const std::string& name = "Mesh") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    static std::shared_ptr<Material> MakeMaterial(const std::string& shader, const Color& color) {
        auto material = std::make_shared<Material>(shader);
        material->SetColor(color);
        return material;
    }

    /// Draws a frame and reads it back.
    void Render() {
        renderer->RenderFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadFrame(pixels, w, h));
        ASSERT_EQ(w, Size);
        ASSERT_EQ(h, Size);
    }
    Color32 Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * Size + x)]; }

    std::unique_ptr<GLRenderer> renderer;
    std::vector<Color32> pixels;
};

/// Channels within `tolerance` of each other.
inline bool Near(const Color32& a, const Color32& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

} // namespace gltest
