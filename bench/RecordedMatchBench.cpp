// The sample recorded match (data/sample/RecordedMatch.json) played headless from its set-up to its
// end as fast as the machine goes, as the replay command plays it: the sample static data, the
// content's bundles, 30 frames a second of game time at the battle's own time scales. Timed in the
// thread's processor time from the scene's load to the end; "steps" counts the physics steps, and
// the physics layer's step timing splits the time into Box2D's own step ("box2d_share") and the
// game's work around it ("game_share": the entities, the battle, the loop, the layer's reports).
// Target: the game's own work stays under a third of the total. Box2D's steps are timed by the
// monotonic clock (see PhysicsWorld2D::SetStepTiming). Measured (median of 9, four runs, back to
// back with the other build, on a quiet machine): the everyday build (RelWithDebInfo) 20.9 ms of
// processor time for 8.07 k steps, 1.6 ms of it loading; Box2D's step 67 %, the game 32.5 to 33.2 %
// (the play alone 28.5 to 29 %): met, without much room. The release build optimised at link time
// (-DVX_LTO=ON) 20.1 ms, 1.4 ms loading, the game 30 to 30.6 % (the play alone 26.3 %). With busy
// neighbours a run takes up to 38 ms and the game's share grows by several points: its work waits
// on memory more than Box2D's does. Under callgrind the timed part of 3 runs is 328.2 M
// instructions: Box2D's step 231.5 M (about 9.6 k a step), the game's own work 96.7 M (29.5 %,
// about 4 k a step). The game runs at fewer instructions per cycle than Box2D (scene objects reached
// through pointers, the loading's allocations and file reads, code run once), so its share of the
// time is larger than its share of the instructions. Its biggest items, a step: the bodies' pose
// write-back, the entity walk and the rest test, the contact report delivery and the islands' sleep
// test; the match's loading is about an eighth of the game's instructions and 7 % of the run's
// time.

#include "assets/ResourceManager.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/RecordedMatch.h"
#include "data/StaticDataFolder.h"
#include "models/match/Match.h"
#include "runtime/ExecutionFlow.h"
#include "menus/framework/FirstScene.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/GameScene.h"
#include "utils/settings/RemoteConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ThreadPool.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <benchmark/benchmark.h>

// Under callgrind (--collect-atstart=no) only the timed part is counted; without valgrind these are
// no-ops.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
using Vexlings::Game::Utils::ExecutionFlow;

// The thread's processor time, as the physics layer times Box2D's steps: the waits for background
// work (the loads) are not the match's.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_RecordedMatch(benchmark::State& state) {
    const std::filesystem::path sample = VX_SAMPLE_DATA_DIR;
    const auto record = Core::RecordedMatch::Read(sample / "RecordedMatch.json");
    Engine::Debug::SetConsoleOutput(false);
    double total = 0.0;
    double box2d = 0.0;
    std::uint64_t steps = 0;
    std::uint64_t timedSteps = 0;
    double loading = 0.0;
    double box2dWhileLoading = 0.0;
    for (auto _ : state) {
        Vexlings::Game::Utils::FirstScene::Register(false);
        Core::BattlefieldScene::Register();
        Engine::HeadlessDriver driver(Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
        driver.SetFrameDuration(1.0 / 30.0);
        driver.RunUntil([] { return Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); }, 300);
        Vexlings::Game::Data::StaticDataFolder::Load(sample);
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        const auto copy = Core::RecordedMatch::PlayedHere(*record);
        const unsigned firstStep = ExecutionFlow::FixedUpdateCyclesCount();
        // The game starts its worker threads once a process; each run here ends the engine, and so
        // its pool, so the pool is started before the clock, as the game has it by the first match.
        Engine::ThreadPool::Shared();
        Engine::PhysicsWorld2D::SetStepTiming(true);
        const double start = ThreadSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        const auto log = Core::RecordedMatch::Start(copy);
        // Loading: the scene, both fortresses and the sides, until the match starts.
        driver.RunUntil(
            [] {
                Engine::ThreadPool::Shared().WaitIdle();
                if (Core::RecordedMatch::IsOver()) return true;
                if (!Core::Match::IsCurrentlyInstanced()) return false;
                const auto status = Core::Match::Singleton()->Status()->Current();
                return status >= Core::MatchStatuses::MatchStarting && status != Core::MatchStatuses::GameEnded;
            },
            2000000);
        CALLGRIND_TOGGLE_COLLECT;
        loading += ThreadSeconds() - start;
        CALLGRIND_TOGGLE_COLLECT;
        box2dWhileLoading += Engine::PhysicsWorld2D::TimeInBox2DStepSeconds();
        const bool over = driver.RunUntil(
            [] {
                Engine::ThreadPool::Shared().WaitIdle();
                return Core::RecordedMatch::IsOver();
            },
            2000000);
        CALLGRIND_TOGGLE_COLLECT;
        total += ThreadSeconds() - start;
        box2d += Engine::PhysicsWorld2D::TimeInBox2DStepSeconds();
        timedSteps += Engine::PhysicsWorld2D::TimedSteps();
        Engine::PhysicsWorld2D::SetStepTiming(false);
        steps += ExecutionFlow::FixedUpdateCyclesCount() - firstStep;
        log->DisposeLogger();
        if (!over) {
            state.SkipWithError("the recorded match did not end");
            break;
        }
    }
    // Each timed step read the clock twice: once inside Box2D's share, once outside it.
    const double clockRead = Engine::PhysicsWorld2D::ClockReadSeconds() * static_cast<double>(timedSteps);
    box2d -= clockRead;
    total -= 2.0 * clockRead;
    const double runs = static_cast<double>(state.iterations());
    state.counters["seconds"] = total / runs;
    state.counters["steps"] = static_cast<double>(steps) / runs;
    state.counters["box2d_share"] = total > 0.0 ? box2d / total : 0.0;
    state.counters["game_share"] = total > 0.0 ? 1.0 - box2d / total : 0.0;
    // The same split for the play alone, from the ready controller to the end.
    const double playing = total - loading;
    const double box2dWhilePlaying = box2d - box2dWhileLoading;
    state.counters["loading_seconds"] = loading / runs;
    state.counters["play_game_share"] = playing > 0.0 ? 1.0 - box2dWhilePlaying / playing : 0.0;
}
BENCHMARK(BM_RecordedMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
