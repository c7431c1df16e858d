// One frame of a scene of 10,000 objects, each with one behaviour that does nothing in Update.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override {}
};

void BM_FrameOf10kIdleBehaviours(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
    engine.Step(1.0f / 60.0f); // Start runs in the first frame
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10kIdleBehaviours)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
