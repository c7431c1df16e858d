// The painting hint's clip: decoding one frame on the worker's side, and what a playing player costs
// the main thread per game frame (taking the due frame and copying it into the target texture).

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

constexpr const char* Clip = "videos/painting_step1";

void BM_DecodeOneFrame(benchmark::State& state) {
    const auto clip = engine::VideoClip::Load(Clip);
    engine::VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(clip->originalPath(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::VideoFrame frame;
    for (auto _ : state) {
        if (!decoder.Next(frame, error)) decoder.SeekToFrame(0, error);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeOneFrame)->Unit(benchmark::kMicrosecond);

// One game frame per iteration with the clip looping at its own rate (one new picture per frame);
// the worker decodes between frames, outside the timing, as it does while a game frame renders.
void BM_MainThreadFrameWhilePlaying(benchmark::State& state) {
    engine::Engine engine;
    auto* player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
    player->isLooping = true;
    player->SetClip(engine::VideoClip::Load(Clip));
    player->Play();
    for (int i = 0; i < 200 && !player->isPrepared(); ++i) {
        engine.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const float dt = player->frameRate() > 0 ? static_cast<float>(1.0 / player->frameRate()) : 1.0f / 20.0f;
    for (auto _ : state) {
        engine.Step(dt);
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        state.ResumeTiming();
    }
    state.counters["frame"] = static_cast<double>(player->frame());
}
BENCHMARK(BM_MainThreadFrameWhilePlaying)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
