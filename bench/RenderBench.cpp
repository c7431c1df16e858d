// Frame time of the GL renderer drawing offscreen: one 20,000-triangle lit mesh with three 1024 x 1024
// textures (albedo, metallic, normal) and 200 interface quads. Each frame is finished on the GPU
// (glFinish) before the clock stops; the median over the frames is reported as "median_ms".

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GLApi.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// A sphere of `rings` x `segments` quads: 2 * rings * segments triangles.
std::shared_ptr<Mesh> MakeSphere(int rings, int segments) {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // Both loops run one past the quad count. The first and last column share positions but need u
    // = 0 and u = 1, so the seam is stored twice. 100 x 100 quads make 101 x 101 = 10,201
    // vertices.
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * 3.14159265f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 6.2831853f;
            // On a unit sphere centred at the origin the position is also the outward normal, so n
            // is pushed to both lists.
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi));
            positions.push_back(n);
            normals.push_back(n);
            // Row 0 is the top pole, y = 1, and gets v = 1 in the texture.
            uvs.emplace_back(u, 1.0f - v);
        }
    }
    std::vector<int> triangles;
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a is the quad's corner in row r and b the one directly below it. With 100 segments
            // the stride is 101, so r = 1, s = 2 gives a = 103 and b = 204, and the triangles 103,
            // 104, 204 and 104, 205, 204.
            const int a = r * stride + s;
            const int b = a + stride;
            triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

std::shared_ptr<Texture2D> MakeTexture(int size, Color32 a, Color32 b) {
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, true);
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Fills a checkerboard of 64-texel squares. Texel (0, 0) sums to 0 and takes b; texel (64, 0)
    // sums to 1 and takes a. A 1024 texture holds 16 squares a side.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y * size + x)] = ((x / 64 + y / 64) % 2) ? a : b;
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// Keeps the albedo texture within reach after BuildScene returns, because the painting variant
// rewrites its pixels between frames.
struct BenchScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::shared_ptr<Texture2D> albedo;
};

void BuildScene(BenchScene& scene) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition(Vector3(0, 0, -3));
    cameraObject->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    GameObject* light = GameObject::Create("Light");
    light->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    light->AddComponent<Light>();

    auto material = std::make_shared<Material>("Standard");
    scene.albedo = MakeTexture(1024, Color32(200, 40, 40, 255), Color32(0, 0, 0, 0));
    material->SetMainTexture(scene.albedo);
    material->SetTexture("_MetallicGlossMap",
                         MakeTexture(1024, Color32(255, 0, 0, 200), Color32(0, 0, 0, 64)));
    material->SetTexture("_Normal",
                         MakeTexture(1024, Color32(128, 128, 255, 255), Color32(160, 128, 230, 255)));
    GameObject* shoe = GameObject::Create("Mesh");
    // 2 * 100 * 100 triangles; the frame-time figure holds for this count, so changing the
    // arguments changes what is measured.
    shoe->AddComponent<MeshFilter>()->SetSharedMesh(MakeSphere(100, 100)); // 20,000 triangles
    shoe->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // Lays the quads out in 20 columns and 10 rows at a pitch of 26, which leaves gaps of 2
    // between the 24-unit squares. Quad 45 is column 5, row 2, at (130, 52). The grid spans 518 by
    // 258 units.
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Quad", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors and the pivot sit at the same corner, so the anchored position is a plain
        // offset from that corner of the canvas.
        rt->SetAnchorMin(Vector2(0, 0));
        rt->SetAnchorMax(Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetSizeDelta(Vector2(24, 24));
        rt->SetAnchoredPosition(
            Vector2(static_cast<float>((i % 20) * 26), static_cast<float>((i / 20) * 26)));
        go->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.5f));
    }
}

// Shared body of both benchmarks. The context is created first and the renderer last, so on return
// the renderer goes before the scene and the context it was given.
void RunFrames(benchmark::State& state, bool paintEachFrame) {
    std::string reason;
    auto context = OffscreenContext::Create(&reason);
    // A machine without a usable display reports the reason and ends the run here, before any
    // scene is built.
    if (!context) {
        state.SkipWithError(("no EGL display: " + reason).c_str());
        return;
    }
    BenchScene scene;
    BuildScene(scene);
    GLRenderer renderer(*context);
    renderer.SetFrameSize(540, 960);
    if (!renderer.Initialize(&reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    renderer.RenderFrame(); // first uploads
    // Waits for the warm-up frame to finish on the GPU, so none of its work spills into the first
    // timed frame.
    gl::glFinish();

    std::vector<double> frameMs;
    int row = 0;
    for (auto _ : state) {
        // The pixel writes and the Apply call come before the clock starts; only RenderFrame and
        // glFinish are timed.
        if (paintEachFrame) {
            // A brush stroke touches a band of 16 rows.
            auto& pixels = scene.albedo->RawPixels();
            // Writes 16 rows of 200 texels. The row width of 1024 in the index must match the size
            // BuildScene gives the albedo texture.
            for (int y = row; y < row + 16; ++y)
                for (int x = 100; x < 300; ++x)
                    pixels[static_cast<std::size_t>(y * 1024 + x)] = Color32(20, 200, 20, 255);
            // The last row is inclusive: 16 rows from row end at row + 15. The range has to cover
            // every row written above.
            scene.albedo->MarkRowsWritten(row, row + 15);
            scene.albedo->Apply(false);
            // Steps down one band at a time and wraps at 1008. After the band at 992, 992 + 16 =
            // 1008 gives 0, so row + 15 never passes 1007.
            row = (row + 16) % (1024 - 16);
        }
        const auto start = std::chrono::steady_clock::now();
        renderer.RenderFrame();
        // Blocks until the GPU is done. Without it the clock would mostly measure the issuing of
        // commands.
        gl::glFinish();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        // Both benchmarks are registered with UseManualTime, so this value, not the loop's own
        // wall time, is what gets reported.
        state.SetIterationTime(seconds);
        frameMs.push_back(seconds * 1000.0);
    }
    // Guards the indexing below. With 300 frames the median is element 150 and the 90th percentile
    // element 270 of the sorted list.
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p90_ms"] = frameMs[frameMs.size() * 9 / 10];
    }
    // These two describe the last frame drawn.
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["ui_graphics"] = renderer.lastFrameStats().uiGraphics;
}

void BM_RenderFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_RenderFramePainting(benchmark::State& state) {
    RunFrames(state, true);
}

// Both variants run the same fixed 300 frames, so the difference between them shows what a changed
// albedo texture adds.
BENCHMARK(BM_RenderFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFramePainting)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
