// How a battle's cost per body grows with the fortresses: computer matches (seed 2, the first ten
// turns) headless at 30 frames a second between two fortresses of crates in a grid, 60, 150, 300 and
// 600 crates a side, the three animals on top. Per physics step: the frames' time, the time inside
// Box2D's step (the layer's contact callbacks that Box2D calls included), and the rest per body
// (the blocks of both sides when the battle starts).
//
// By instructions (callgrind, one run of each size, the frames of the ten turns only):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PlayTenTurns*'
//       build/bench/vx_bench --benchmark_filter='CrateFortressMatch/600/'
// Box2D's own part is b2World::Step less the layer's callbacks inside it (PreSolve, PostSolve,
// BeginContact, EndContact, ShouldCollide); the game's and the layer's part is the rest. A body is a
// crate of either side or one of the six animals; a solved contact is one call of the pre-solve.
// Measured (g++ 12, RelWithDebInfo, this round's match), instructions per body-step (the contacts:
// per body-step too):
//   crates a side                    60     150     300     600
//   game and layer, before          453       -       -    1024
//   game and layer, after           294     244     436     551
//   Box2D's own part               1814    2429    5136    8500
//   solved contacts               0.179   0.253   0.557   0.882
// At 600 crates the game's and the layer's part is 1.87 times the one at 60 (2.26 before), while
// the solved contacts per body-step grow 4.9 times and Box2D's part 4.7 times: Box2D's part follows
// the contacts (9,200 to 10,100 instructions a solved contact). What went: the pre-solve's world points,
// velocities and impulses for the resting pairs whose stays nobody hears (the blocks hear only the
// beginnings), the report gathered for each of them, the gathering's walk of every touching pair at
// every step (now only the pairs that began, ended, were heard solved or are touching triggers) and
// the listener asked at every step and pair whether it hears (kept with the pair while the
// hierarchy holds). What is left at 600 crates: writing back the poses of the bodies awake, which
// a larger fortress has more of (about 230 a body-step, a third of the bodies awake at every
// step), the island sleep's walk of every body (58), the pre- and post-solve's finding of each
// contact's pair (about 100).
// The round after (the same match: the same steps and blocks left, Box2D's part unchanged):
//   crates a side                    60     600
//   game and layer                  285     525   (1.84 times)
//   of which pre-solve / post-solve 14/1  88/12   (were 16/7 and 94/32)
// The post-solve of a contact returns at once when no pair was solved heard in the step, or when the
// collider that keeps the contact's link had none of its contacts solved heard in it: only then is
// the link searched for. Still left at 600: the write-back of the awake bodies' poses (272, about
// 760 instructions a body written: the transform's inverse placement under its parent, the
// rotation's quaternion and the world pose read back for the next step's comparison), the island
// sleep's walk (58) and the pre-solve's search for each contact's link (88).
// Read again later (the same seed; the match has changed since, the stage's track and bushes stand
// in it now), the two ends by instructions per body-step and what each cost is per unit of its work:
//   crates a side                    60     600
//   game and layer                  328     538   (1.64 times)
//   Box2D's own part               1033    8381   (8.1 times)
//   solved contacts               0.089   0.882   (9.9 times)
//   bodies awake at a step         4.4%   32.3%
//   a pose written back             732     764   instructions a body awake
//   a pre-solve                      86     100   instructions a solved contact
// The costs per unit stay flat: what grows is how many of the bodies are awake and how many
// contacts each has, which a taller and wider grid of loose crates brings (more of it settles, slides
// and falls after every hit). The pre-solve at 600 asks the listener again once in about seven
// contacts (22 a body-step): a pair keeps its answer while the scene's hierarchy holds, and an object
// made, moved to another parent or destroyed anywhere in the scene changes it, at about one step in
// seven here.

#include "bench/BenchGame.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "models/match/Match.h"
#include "runtime/logging/MatchLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;

constexpr std::size_t kTurns = 10;
constexpr std::int32_t kSeed = 2;

// The clock the layer times Box2D's step by, so that the share compares like with like on a
// loaded machine, where the wall clock also runs while the thread waits.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Vexlings::Bench::CrateGrid GridOf(int crates) {
    switch (crates) {
    case 60: return {10, 6};
    case 150: return {15, 10};
    case 300: return {20, 15};
    default: return {30, 20};
    }
}

class Game {
public:
    // Runs frames until the battle has started and both fortresses stand, `blocks` in all.
    bool Start(std::size_t blocks) {
        return _game.driver().RunUntil(
            [blocks] { return Core::Match::IsCurrentlyInstanced() && Engine::FindObjectsOfType<Core::BuildingBlock>().size() >= blocks; },
            100000);
    }

    // Plays frames until the 11th turn starts (or the match ends): the processor and Box2D seconds
    // and the physics steps.
    [[gnu::noinline]] bool PlayTenTurns(double& seconds, double& box2d, std::uint64_t& steps) {
        Engine::PhysicsWorld2D::SetStepTiming(true);
        const double start = WallSeconds();
        const bool played = _game.driver().RunUntil(
            [] {
                Engine::ThreadPool::Shared().WaitIdle();
                const Core::Match& match = *Core::Match::Singleton();
                return match.IsGameEnded() || match.PlayedTurns().size() > kTurns;
            },
            2000000);
        seconds += WallSeconds() - start;
        box2d += Engine::PhysicsWorld2D::TimeInBox2DStepSeconds();
        steps += Engine::PhysicsWorld2D::TimedSteps();
        Engine::PhysicsWorld2D::SetStepTiming(false);
        return played;
    }

private:
    Vexlings::Bench::BenchGame _game;
};

void BM_CrateFortressMatch(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    const Vexlings::Bench::CrateGrid grid = GridOf(static_cast<int>(state.range(0)));
    double seconds = 0.0, box2d = 0.0, bodies = 0.0, blocksLeft = 0.0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        Game game;
        const auto log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(kSeed);
        Vexlings::Bench::BenchGame::BeginComputerMatch(kSeed, Vexlings::Bench::CrateFortressRecord(kSeed, grid));
        if (!game.Start(2 * static_cast<std::size_t>(grid.columns * grid.rows))) {
            state.SkipWithError("the battle did not start");
            break;
        }
        bodies = static_cast<double>(Engine::FindObjectsOfType<Core::BuildingBlock>().size());
        if (!game.PlayTenTurns(seconds, box2d, steps)) {
            state.SkipWithError("the match did not reach its 11th turn");
            break;
        }
        blocksLeft = static_cast<double>(Engine::FindObjectsOfType<Core::BuildingBlock>().size());
        log->DisposeLogger();
    }
    const double stepCount = static_cast<double>(steps);
    state.counters["blocks"] = bodies;
    state.counters["steps"] = stepCount / static_cast<double>(state.iterations());
    state.counters["us_per_step"] = stepCount > 0 ? seconds / stepCount * 1e6 : 0.0;
    state.counters["box2d_us_per_step"] = stepCount > 0 ? box2d / stepCount * 1e6 : 0.0;
    state.counters["rest_ns_per_body_step"] = stepCount > 0 && bodies > 0 ? (seconds - box2d) / stepCount / bodies * 1e9 : 0.0;
    state.counters["box2d_share"] = seconds > 0.0 ? box2d / seconds : 0.0;
    state.counters["blocks_left"] = blocksLeft;
}
BENCHMARK(BM_CrateFortressMatch)->Arg(60)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
