// One painting frame on the first shoe (Shoe_Runner): touch input through the gesture hub, the
// self-centred brush following the drag, one stamp of its paint spheres, the section counters
// taking the stamp, and the section selector's per-frame logic. Goal: under 2 ms per frame at the
// 99th percentile on one core. The figures are the median and 99th percentile of 600 frames.

#include "content/shoes/ShoeGeometry.h"
#include "content/shoes/ShoeGeometryBuilder.h"
#include "content/shoes/ShoePrefabs.h"
#include "game/play/PaintBrushController.h"
#include "game/play/PaintManager.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeGestureManager.h"
#include "game/state/ColorLibrary.h"
#include "game/state/ContentManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/paint/HitBetween.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace engine;
using namespace Vantorra;

namespace {

// The square screen lets one pixelsPerUnit serve both axes in PixelX and PixelY.
constexpr int kScreen = 1000;
constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;

// Everything the frame loop needs, wired by the constructor. The raw pointers refer to components
// created on scene objects, and this struct never deletes them. The engine is declared first
// because the constructor body creates objects in its scene.
struct PaintingScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    Camera* camera = nullptr;
    Game::Shoe* shoe = nullptr;
    Game::SelfCenteredBrush* brush = nullptr;
    Game::SectionSelector* selector = nullptr;
    Game::PaintManager* palette = nullptr;
    HitBetween* hit = nullptr;
    float clock = 0.0f;
    float pixelsPerUnit = 1.0f;
    Vector3 aim;

    PaintingScene() {
        Screen::SetResolution(kScreen, kScreen);
        input.SetScreenSize(kScreen, kScreen);
        input.MakeCurrent();
        // Registration comes before both the geometry lookup and the Instantiate below, which ask
        // for the shoe by its registered name.
        Content::ShoePrefabs::RegisterAll();
        const Content::ShoeGeometry& geometry = Content::ShoePrefabs::Geometry("Shoe_Runner");

        // The shoe's front face lies at z = 1, so rays cast from z = 0 along +z meet it from outside.
        GameObject* container = GameObject::Create("PaintableShoeContainer");
        const Vector3 centre = Content::ShoeGeometryBuilder::DefaultCentre;
        // Container z + centre.z + bounds.min.z comes to 1, whatever the shoe's depth. With
        // centre.z 0.5 and min.z -0.4 the container goes to 0.9, and 0.9 + 0.5 - 0.4 = 1.
        container->transform()->SetPosition(Vector3(-centre.x, -centre.y, 1.0f - centre.z - geometry.bounds.min().z));
        shoe = Prefabs::Instantiate(Content::ShoePrefabs::PaintingPrefabName("Shoe_Runner"), container->transform())
                   ->GetComponent<Game::Shoe>();
        // The brush rests 0.2 behind the front plane at z = 1, so that the hit segment set up
        // below crosses the surface.
        aim = Vector3(0.0f, 0.0f, 1.2f);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0.0f, 0.0f, aim.z - 10.0f));
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        const Vector3 extents = geometry.bounds.extents;
        // The larger half-extent times 1.5 leaves a margin around the shoe in both directions.
        camera->orthographicSize = std::max(extents.x, extents.y) * 1.5f;
        // orthographicSize is half the visible height, so the full height is twice that. A size of
        // 1.5 gives 1000 / 3, about 333 pixels per unit. Changing the camera size later would
        // leave this value stale.
        pixelsPerUnit = static_cast<float>(kScreen) / (2.0f * camera->orthographicSize);

        GameObject::Create("Gestures")->AddComponent<Managers::ShoeGestureManager>()->cameraChoice =
            Managers::ShoeGestureManager::CameraChoice::EngineMainCamera;

        {
            // The brush, its spheres, the controller, the selector and the palette point at one
            // another. All those references are assigned before this scope closes and the first
            // Frame() steps the scene.
            Scene::BuildScope scope(*Scene::Current());
            GameObject* brushObject = GameObject::Create("Brush");
            brushObject->transform()->SetPosition(aim);
            brush = brushObject->AddComponent<Game::SelfCenteredBrush>();
            // Zero damping is meant to keep the brush on the drag without lag, so the stamp
            // position depends on the injected touch alone.
            brush->moveDamping = 0.0f;
            Game::SelfCenteredBrush* b = brush;
            auto sphere = [brushObject](const char* name, int group) {
                auto* s = GameObject::Create(name, brushObject->transform())->AddComponent<PaintSphere>();
                // Each sphere gets its own group, 0 to 2, one for each texture that a stamp
                // paints.
                s->group = group;
                return s;
            };
            b->albedoPaintSphere = sphere("Albedo", 0);
            b->metallicPaintSphere = sphere("Metallic", 1);
            b->normalPaintSphere = sphere("Normal", 2);
            // The hit segment starts in front of the tip and reaches through it into the surface.
            GameObject* tip = GameObject::Create("HitFrom", brushObject->transform());
            // With the brush at z = 1.2 the tip lies at 0.7, and a length of 1 carries the segment
            // to 1.7, so the front face at z = 1 falls inside it.
            tip->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -0.5f));
            hit = brushObject->AddComponent<HitBetween>();
            hit->pointA = tip->transform();
            hit->length = 1.0f;

            GameObject* paletteObject = GameObject::Create("Palette");
            auto* controller = paletteObject->AddComponent<Game::PaintBrushController>();
            controller->brushControl = brush;
            selector = paletteObject->AddComponent<Game::SectionSelector>();
            palette = paletteObject->AddComponent<Game::PaintManager>();
            palette->paintBrushController = controller;
            palette->sectionSelector = selector;
            palette->colourParent = GameObject::Create("Colours", paletteObject->transform())->transform();
            palette->colorLibrary = Data::ContentManager::GetLibrary<Data::ColorLibrary>();
        }
        // One step runs between wiring and loading, so the new components have been through a
        // frame before Load is called on them.
        Frame();
        palette->Load();
        // The shoe asks the palette for colours by id, so the palette has to be loaded first. The
        // lambda captures this, which ties it to the scene's address.
        shoe->LoadForPainting([this](const std::string& id) { return palette->GetColourById(id); });
        // The selector takes the shoe only after its painting data is loaded.
        selector->Load(shoe);
        palette->OnBrushSizeChange(0.04f, Vector3::one());
        // An empty colour library leaves the brush without a chosen colour instead of indexing
        // element 0.
        if (!palette->colorLibrary->Content().empty()) palette->ColorChanged(*palette->colorLibrary->Content()[0]);
        Frame();
    }

    // World x = 0 maps to the middle of the screen. At 333 pixels per unit, x = 0.03 lands at
    // about pixel 510.
    float PixelX(float x) const { return kScreen * 0.5f + x * pixelsPerUnit; }
    float PixelY(float y) const { return kScreen * 0.5f + y * pixelsPerUnit; }

    void Frame() {
        clock += kFrameTime;
        input.BeginFrame(clock);
        engine->Step(kFrameTime);
    }
    // Takes the inject method as a member pointer, so touch down and touch move share one path.
    // The touch goes in after BeginFrame and before Step, so that the step sees it in the same
    // frame. Pointer id 0 keeps all the events on one finger.
    void FrameWith(void (InputSystem::*inject)(int, float, float), float x, float y) {
        clock += kFrameTime;
        input.BeginFrame(clock);
        (input.*inject)(0, PixelX(x), PixelY(y));
        engine->Step(kFrameTime);
    }
};

// Takes the values by copy, so sorting leaves the caller's order alone. The list must not be
// empty, since size() - 1 is unsigned. For 600 values, 0.99 gives index 594, with five values
// above it; the min keeps a fraction of 1 in range.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    return values[index];
}

void BM_PaintingFrame(benchmark::State& state) {
    LogCapture quiet;
    PaintingScene scene;
    // Press and hold over the shoe until the section under the tip is selected.
    scene.FrameWith(&InputSystem::InjectTouchDown, 0.0f, 0.0f);
    scene.brush->ToggleControl(true);
    // Waits at most 30 frames, half a second of game time, for the hold to select a section.
    for (int i = 0; i < 30 && scene.selector->State() != Game::SectionSelector::SelectionState::Selected; ++i)
        scene.Frame();
    // Without a selected section the loop would time frames that are not the painting case, so the
    // run is reported as an error.
    if (scene.selector->State() != Game::SectionSelector::SelectionState::Selected) {
        state.SkipWithError("no section got selected under the brush");
        return;
    }

    // Frames whose stamp landed on the shoe.
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int painted = 0;
    for (auto _ : state) {
        // Cleared on each pass, so the counters describe the last iteration only.
        frameMs.clear();
        painted = 0;
        for (int i = 0; i < kFrames; ++i) {
            // The finger circles slowly; the brush follows by the relative drag.
            const float angle = static_cast<float>(i) * 0.1f;
            const float r = 0.03f;
            const auto start = std::chrono::steady_clock::now();
            // At 0.1 radians a frame and radius 0.03, the finger moves about 0.003 units per frame
            // and closes a circle in about 63 frames.
            scene.FrameWith(&InputSystem::InjectTouchMove, r * std::cos(angle), r * std::sin(angle));
            const auto end = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            // Checked after the clock has stopped. The count tells whether the timed frames really
            // stamped the shoe or missed it.
            if (scene.hit->lastHit().paintable != nullptr) ++painted;
        }
    }
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["stamp_frames"] = painted;
    std::printf("painting frame on Shoe_Runner: median %.3f ms, p99 %.3f ms over %d frames (%d stamping on the shoe)\n",
                Percentile(frameMs, 0.5), Percentile(frameMs, 0.99), kFrames, painted);
}
// One iteration is enough because the body runs and times its own 600 frames. The time the library
// prints is for the whole batch, so the per-frame figures are in the counters.
BENCHMARK(BM_PaintingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
