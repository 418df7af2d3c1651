// Cost of the bare frame loop: frames of 0.025 s through the headless driver, one empty fixed step each.

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

// Takes part in every phase but does nothing, so the loop's own dispatch is what is measured.
struct Idle : Engine::ComponentBase<Idle> {
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

void BM_HeadlessLoopFrame(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    driver.SetFrameDuration(0.025);
    for (int i = 0; i < state.range(0); ++i) Engine::SceneObject::Create("Idle")->AddComponent<Idle>();
    constexpr int kFrames = 100000;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) driver.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessLoopFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
