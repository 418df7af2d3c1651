// What the frame pace costs a whole computer match (seed 2, its own fortresses, played to its end
// headless): once in frames of 1/30 s and once unthrottled, in frames of a millisecond as
// `vexlings match --fps 0` plays it, both in the same run; the wall time of each, their frames and
// the unthrottled run's time against the 30 fps one. The fixed steps are the same in both, so what
// the ratio shows is the cost of the frames in which no step falls.
//
// Measured (g++ 12, RelWithDebInfo, a shared machine, median of 3), 12,072 frames at 30 fps and
// 402,246 unthrottled:
//                 30 fps (s)   unthrottled (s)   ratio   us a frame between the steps
//   before           0.258            0.855       3.28     1.52
//   after            0.270            0.693       2.56     1.08
// The unthrottled match stays slower: the frames between the steps are real work still, 33 times
// as often (every rising bubble of the power bars moves, the animations and the emitting trails
// advance, each component's Update runs). What went is their overhead: a tween of an interface
// element took the rects of its ancestors up to the root twice a frame, each ancestor found by a
// walk of its components; a trail that lays nothing and has nothing left is set aside.
// This round, by instructions (callgrind, the whole benchmark: three pairs of matches):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PlayMatch*'
//       build/bench/vx_bench --benchmark_filter=FramePace
//                 all (G)   tweens' advance (G)   ancestors' rects (G)
//   before         17.56          3.40                  1.09
//   after          16.67          2.61                  0.23
// An element keeps its rect while no anchors, pivot or size changed anywhere and the hierarchy
// stands, so a rising bubble's move no longer works out every ancestor's rect; the tweens' walk
// takes no counted copy of each tween. By time the ratio stays about 2.5 (2.48 and 2.50 on a loaded
// machine): what is left a frame between the steps is the components' Update and LateUpdate (about
// 90 visited a frame, each with its own checks: the input manager's reads of the input, the
// connection indicator's look-up of its setting, the damage visualizations), the bubbles' two
// layout syncs a move and the trails' sampling.

#include "bench/BenchGame.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/RecordedMatch.h"
#include "runtime/logging/MatchLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;

constexpr std::int32_t kSeed = 2;

struct Played {
    double seconds = 0.0;
    double frames = 0.0;
    bool ended = false;
};

// The seed's match from its start to its end in frames of `frameSeconds`, as the match command
// plays it: each frame waits for the background work it started.
Played PlayMatch(double frameSeconds) {
    Vexlings::Bench::BenchGame game;
    game.driver().SetFrameDuration(frameSeconds);
    const auto log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(kSeed);
    Core::AiVsAiMatch::Start(kSeed);
    Played played;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 5000000; ++frame) {
        if (Core::RecordedMatch::IsOver() || Core::RecordedMatch::IsInError()) break;
        if (!game.driver().RunFrame()) break;
        Engine::ThreadPool::Shared().WaitIdle();
        played.frames += 1.0;
    }
    played.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.ended = Core::RecordedMatch::IsOver();
    log->DisposeLogger();
    return played;
}

void BM_ComputerMatchFramePace(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    Played paced, unthrottled;
    for (auto _ : state) {
        paced = PlayMatch(1.0 / 30.0);
        unthrottled = PlayMatch(0.001);
        if (!paced.ended || !unthrottled.ended) {
            state.SkipWithError("the match did not end");
            break;
        }
    }
    state.counters["seconds_30fps"] = paced.seconds;
    state.counters["seconds_unthrottled"] = unthrottled.seconds;
    state.counters["frames_30fps"] = paced.frames;
    state.counters["frames_unthrottled"] = unthrottled.frames;
    state.counters["unthrottled_over_30fps"] = paced.seconds > 0.0 ? unthrottled.seconds / paced.seconds : 0.0;
    state.counters["us_per_frame_between"] =
        unthrottled.frames > paced.frames ? (unthrottled.seconds - paced.seconds) / (unthrottled.frames - paced.frames) * 1e6 : 0.0;
}
BENCHMARK(BM_ComputerMatchFramePace)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
