// One boxing frame: the real shoe box and the real pair of a shoe model, picked up where the pair
// waits, carried over the box's two halves and dropped one shortly after the other; the pair falls,
// settles, and the lid closes over it. Every game frame (1/60 s) from the first drop until the lid has
// closed and the box reported its result is timed: the physics world's fixed steps (each in Bullet
// substeps) plus the box's, the shoes' and the controller's logic and their animators. Goal: under
// 2 ms per frame at the 99th percentile on one core, like every game frame. The figures are the
// median and 99th percentile over the frames of five drops, and the same two figures for the physics
// step alone (its fixed steps within the frame).

#include "content/boxes/ShoeBoxPrefab.h"
#include "content/scene/BoxingSceneBuilder.h"
#include "content/shoes/ShoePrefabs.h"
#include "game/play/BoxingController.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeBox.h"
#include "game/state/ContentManager.h"
#include "game/state/LevelData.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace Vantorra;

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kDrops = 5;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    return values[index];
}

struct BoxingScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Content::BoxingSceneBuilder::Rig rig;
    Data::NormalLevelData level;
    // The physics world's own share of the frame, measured by hooks on either side of its step.
    Clock::time_point physicsStart;
    Clock::duration physicsTime{};

    std::vector<double>* frameMs = nullptr;
    std::vector<double>* physicsMs = nullptr;

    explicit BoxingScene(const std::string& model) {
        GameObject::Create("ContentManager")->AddComponent<Data::ContentManager>();
        Content::ShoePrefabs::RegisterAll();
        Content::ShoeBoxPrefab::Register();
        // Hooks of a stage run in the order they were added: the world's step sits between these two.
        engine->AddStageHook(FrameStage::Physics, [this](float) { physicsStart = Clock::now(); });
        PhysicsWorld::Current();
        engine->AddStageHook(FrameStage::Physics, [this](float) { physicsTime += Clock::now() - physicsStart; });
        rig = Content::BoxingSceneBuilder::Build(GameObject::Create("Level")->transform());
        level.paintingPrefab = Content::ShoePrefabs::PaintingPrefabName(model);
    }

    void Frame() {
        physicsTime = Clock::duration::zero();
        const auto start = Clock::now();
        engine->Step(kFrameTime);
        const auto end = Clock::now();
        if (frameMs != nullptr) {
            frameMs->push_back(Milliseconds(end - start));
            physicsMs->push_back(Milliseconds(physicsTime));
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    Vector3 SpotOf(std::string_view container) const {
        return rig.shoeBox->transform()->Find("Model/" + std::string(container))->position();
    }

    /// The box comes in and opens; the pair waits at its spawn points.
    bool Open() {
        rig.controller->StartBoxing(&level, {}, "");
        Frames(36);
        rig.shoeBox->OpenBox();
        Frames(36);
        return rig.controller->RightShoe() != nullptr && rig.controller->LeftShoe() != nullptr;
    }

    void CarryAndDrop(Game::Shoe* shoe, const Vector3& target) {
        shoe->ControlShoe();
        const Vector3 at = shoe->transform()->position();
        shoe->transform()->SetPosition({target.x, at.y, target.z});
        Frames(2);
        shoe->DropShoe();
    }

    /// Drops the pair, one half of the box each, and runs until the lid closed and settled.
    bool Drop() {
        CarryAndDrop(rig.controller->RightShoe(), SpotOf(Content::ShoeBoxPrefab::RightContainerNode));
        Frames(8);
        CarryAndDrop(rig.controller->LeftShoe(), SpotOf(Content::ShoeBoxPrefab::LeftContainerNode));
        for (int frame = 0; frame < 600 && rig.controller->ShoesBoxed() < 2; ++frame) Frame();
        if (rig.controller->ShoesBoxed() < 2) return false;
        Frames(80);
        return rig.shoeBox->ClosedLidAngle().has_value();
    }
};

void BM_BoxingFrame(benchmark::State& state, const std::string& model) {
    LogCapture quiet;
    std::vector<double> frameMs;
    std::vector<double> physicsMs;
    for (auto _ : state) {
        frameMs.clear();
        physicsMs.clear();
        for (int drop = 0; drop < kDrops; ++drop) {
            BoxingScene scene(model);
            if (!scene.Open()) {
                state.SkipWithError("the pair did not appear");
                return;
            }
            scene.frameMs = &frameMs;
            scene.physicsMs = &physicsMs;
            if (!scene.Drop()) {
                state.SkipWithError("the pair was not boxed or the lid did not close");
                return;
            }
        }
    }
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["physics_median_ms"] = Percentile(physicsMs, 0.5);
    state.counters["physics_p99_ms"] = Percentile(physicsMs, 0.99);
    state.counters["frames"] = static_cast<double>(frameMs.size());
    std::printf("boxing frame with %s: median %.3f ms, p99 %.3f ms (physics median %.3f ms, p99 %.3f ms, max %.3f ms) "
                "over %zu frames of %d drops\n",
                model.c_str(), Percentile(frameMs, 0.5), Percentile(frameMs, 0.99), Percentile(physicsMs, 0.5),
                Percentile(physicsMs, 0.99), Percentile(physicsMs, 1.0), frameMs.size(), kDrops);
}
BENCHMARK_CAPTURE(BM_BoxingFrame, Shoe_Runner, std::string("Shoe_Runner"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxingFrame, Shoe_HighTop, std::string("Shoe_HighTop"))->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
