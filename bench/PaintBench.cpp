// Painting costs on a shoe-like layout: one 1024² albedo atlas shared by 8 sections, each with its
// colour counter. Goals: one medium stamp under 0.5 ms with no allocation; a full recount of every
// section within 2× of a plain pass that reads the same texels.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/paint/ColourCounter.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/PaletteColour.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TexelMask.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// The replacement new/delete below pair malloc with free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

constexpr int kTextureSize = 1024;
constexpr int kSections = 8;
// Sections are 0.25 × 0.5 world units on a 256 × 512 texel tile: 1024 texels per world unit.
constexpr float kSectionWidth = 0.25f;
constexpr float kSectionHeight = 0.5f;
// The catalogue's medium brush size (0.04) with a 1.25 radius multiplier.
constexpr float kMediumRadius = 0.05f;

std::shared_ptr<Mesh> SectionMesh(int column, int row) {
    // A 16 × 16 grid of quads, like a tessellated panel of the shoe.
    constexpr int n = 16;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) {
            const float fx = static_cast<float>(x) / n, fy = static_cast<float>(y) / n;
            positions.emplace_back(fx * kSectionWidth, fy * kSectionHeight, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            uvs.emplace_back((column + fx) * 0.25f, (row + fy) * 0.5f);
        }
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int i = y * (n + 1) + x;
            triangles.insert(triangles.end(), {i, i + n + 2, i + 1, i, i + n + 1, i + n + 2});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

struct ShoeScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<ColourCounter*> counters;
    std::vector<PaletteColour*> palette;
    PaintSphere* sphere = nullptr;
    std::shared_ptr<RenderTexture> atlas;

    ShoeScene() {
        for (int i = 0; i < 20; ++i)
            palette.push_back(GameObject::Create("Colour")->AddComponent<PaletteColour>(
                Color::HSVToRGB(static_cast<float>(i) / 20.0f, 0.8f, 0.9f)));
        for (int s = 0; s < kSections; ++s) {
            Scene::BuildScope scope(*Scene::Current());
            auto* object = GameObject::Create("Section");
            object->transform()->SetPosition(Vector3(static_cast<float>(s % 4) * 0.3f, (s / 4) * 0.55f, 0.0f));
            auto mesh = SectionMesh(s % 4, s / 4);
            object->AddComponent<Paintable>()->SetMesh(mesh);
            auto* albedo = object->AddComponent<PaintableTexture>(0, "_MainTex");
            albedo->width = albedo->height = kTextureSize;
            auto* counter = object->AddComponent<ColourCounter>();
            counter->SetPaintableTexture(albedo);
            counter->SetMesh(mesh);
            counter->interval = 1e9f; // read back only when the benchmark asks
            counters.push_back(counter);
            if (!atlas) atlas = std::make_shared<RenderTexture>(kTextureSize, kTextureSize);
            albedo->SetCurrent(atlas);
        }
        sphere = GameObject::Create("Brush")->AddComponent<PaintSphere>();
        sphere->radius = kMediumRadius;
        for (auto* c : counters) c->ReadBack();
    }

    // kind 0, a finished design: each section stroked over in its own colour with the game's brush
    // (linear falloff), a few strokes of a second colour across it, some texels left unpainted.
    // kind 1, the worst case: bands of alternating colours whose soft edges overlap, so nearly a
    // third of the rows' blocks of eight texels hold more than one value (a finished design: a
    // quarter).
    void PaintDesign(int kind) {
        const Vector3 n(0, 0, -1);
        if (kind == 0) {
            sphere->hardness = 1.0f;
            for (int s = 0; s < kSections; ++s) {
                const Vector3 origin(static_cast<float>(s % 4) * 0.3f, (s / 4) * 0.55f, 0.0f);
                sphere->color = palette[s]->color();
                for (float y = 0.03f; y < kSectionHeight - 0.03f; y += 0.03f)
                    for (float x = 0.03f; x < kSectionWidth - 0.03f; x += 0.015f)
                        sphere->Paint(origin + Vector3(x, y, 0.0f), n);
                sphere->color = palette[s + 10]->color();
                for (float x = 0.0f; x < kSectionWidth; x += 0.015f) sphere->Paint(origin + Vector3(x, 0.25f, 0.0f), n);
            }
        } else {
            sphere->hardness = 4.0f;
            const float widthAll = 4 * 0.3f, heightAll = 2 * 0.55f;
            int colour = 0;
            for (float y = 0.0f; y < heightAll; y += 0.06f) {
                sphere->color = palette[colour++ % palette.size()]->color();
                for (float x = 0.0f; x < widthAll; x += 0.02f) sphere->Paint(Vector3(x, y, 0.0f), n);
            }
        }
        sphere->hardness = 4.0f;
    }
};

void BM_StampMediumBrush(benchmark::State& state) {
    ShoeScene scene;
    scene.PaintDesign(0);
    const Color colours[2] = {Color::red(), Color::blue()};
    int i = 0;
    long changed = 0;
    // Warm the scratch lists, then count every allocation made while stamping.
    scene.sphere->Paint(Vector3(0.1f, 0.2f, 0.0f), Vector3(0, 0, -1));
    const long before = allocations.load();
    for (auto _ : state) {
        // Alternating colours along a path inside one section, so every stamp changes its texels.
        scene.sphere->color = colours[i & 1];
        const float t = static_cast<float>(i % 64) / 64.0f;
        changed += scene.sphere->Paint(Vector3(0.06f + t * 0.13f, 0.1f + t * 0.3f, 0.0f), Vector3(0, 0, -1));
        ++i;
    }
    const long made = allocations.load() - before;
    state.counters["texels_per_stamp"] = static_cast<double>(changed) / static_cast<double>(state.iterations());
    state.counters["allocations_per_stamp"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StampMediumBrush)->Unit(benchmark::kMicrosecond);

// A recount of every section (what follows a clear or a fill from saved textures).
void BM_RecountAllSections(benchmark::State& state) {
    ShoeScene scene;
    scene.PaintDesign(static_cast<int>(state.range(0)));
    long texels = 0;
    for (auto _ : state) {
        for (auto* counter : scene.counters) {
            counter->Contribute(0);
            counter->ReadBack();
            texels += counter->total();
        }
    }
    benchmark::DoNotOptimize(texels);
    state.counters["texels"] = static_cast<double>(texels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecountAllSections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: reading the same texels through the same masks, summing them.
void BM_PlainPassSameTexels(benchmark::State& state) {
    ShoeScene scene;
    scene.PaintDesign(static_cast<int>(state.range(0)));
    const Color32* pixels = scene.atlas->Pixels().data();
    // How much of the design repeats its neighbour's value (runs of one colour), for reading the
    // recount figure.
    long same = 0, all = 0;
    for (auto* counter : scene.counters) {
        const auto& indices = counter->mask()->indices();
        for (std::size_t i = 1; i < indices.size(); ++i, ++all)
            same += std::memcmp(&pixels[indices[i]], &pixels[indices[i - 1]], 4) == 0;
    }
    state.counters["repeat_fraction"] = static_cast<double>(same) / static_cast<double>(all);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (auto* counter : scene.counters) {
            const TexelMask& mask = *counter->mask();
            const std::uint32_t* indices = mask.indices().data();
            const std::size_t n = static_cast<std::size_t>(mask.count());
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t v;
                std::memcpy(&v, &pixels[indices[i]], sizeof v);
                sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPassSameTexels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
