// A 20-turn match the computer plays against itself headless, between two fortresses of 60 blocks
// each (ten columns of six crates, the three animals on top), with the sample static data and the
// content's bundles at 30 frames a second of game time; then the same match re-simulated from its
// attacks, each side's recorded operator performing them, as a resumed match or a re-simulation
// after a divergence plays it. Timed in the thread's processor time from the scene's load to the
// start of the 21st turn; the physics layer's step timing gives Box2D's share of each.
// Targets: the match under 10 s on one core, its re-simulation under 3 s. Measured (release build
// with debug info, a machine at a load of 7 on 15 cores, median of 5): the match 0.66 s of
// processor time, Box2D's step 78 % of it; the re-simulation 0.55 s, Box2D's step 85 %; 117 of the
// 120 blocks still stand at the 21st turn.

#include "bench/BenchGame.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/RecordedMatch.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "runtime/logging/MatchLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;

constexpr std::size_t kTurns = 20;
constexpr std::int32_t kSeed = 2;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The seed's computer match, each side in a fortress of sixty crates.
std::shared_ptr<Vexlings::Models::Match> Record() { return Vexlings::Bench::CrateFortressRecord(kSeed, {10, 6}); }

class Game {
public:
    // Plays frames until the 21st turn of the battle that replaces `previous` starts (or its match
    // ends); the processor and Box2D seconds.
    bool PlayTwentyTurns(const Core::Match* previous, double& seconds, double& box2d) {
        Engine::PhysicsWorld2D::SetStepTiming(true);
        const double start = ThreadSeconds();
        const bool played = _game.driver().RunUntil(
            [previous] {
                Engine::ThreadPool::Shared().WaitIdle();
                if (!Core::Match::IsCurrentlyInstanced() || Core::Match::Singleton() == previous) return false;
                const Core::Match& match = *Core::Match::Singleton();
                return match.IsGameEnded() || match.PlayedTurns().size() > kTurns;
            },
            2000000);
        seconds += ThreadSeconds() - start;
        box2d += Engine::PhysicsWorld2D::TimeInBox2DStepSeconds();
        Engine::PhysicsWorld2D::SetStepTiming(false);
        return played;
    }

private:
    Vexlings::Bench::BenchGame _game;
};

void BM_AiVsAiTwentyTurns(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    double match = 0.0, matchBox2d = 0.0, resimulation = 0.0, resimulationBox2d = 0.0, blocks = 0.0, turns = 0.0;
    for (auto _ : state) {
        Game game;
        // The match the computer plays.
        const auto log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(kSeed);
        Vexlings::Bench::BenchGame::BeginComputerMatch(kSeed, Record());
        if (!game.PlayTwentyTurns(nullptr, match, matchBox2d)) {
            state.SkipWithError("the computer's match did not reach its 21st turn");
            break;
        }
        const Core::Match* played = Core::Match::Singleton();
        blocks = static_cast<double>(Engine::FindObjectsOfType<Core::BuildingBlock>().size());
        turns = static_cast<double>(played->PlayedTurns().size());
        const double total = played->TotalDamage();
        auto replay = Record();
        replay->AttacksPerformed = Core::Match::GetAllPerformedAttacks(played->PlayedTurns());
        log->DisposeLogger();
        // The same match again from its attacks.
        const auto again = Core::RecordedMatch::Start(Core::RecordedMatch::PlayedHere(*replay));
        if (!game.PlayTwentyTurns(played, resimulation, resimulationBox2d)) {
            state.SkipWithError("the re-simulation did not reach its 21st turn");
            break;
        }
        again->DisposeLogger();
        if (Core::Match::Singleton()->TotalDamage() != total) {
            state.SkipWithError("the re-simulation came to another damage total");
            break;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["match_seconds"] = match / runs;
    state.counters["match_box2d_share"] = match > 0.0 ? matchBox2d / match : 0.0;
    state.counters["resimulation_seconds"] = resimulation / runs;
    state.counters["resimulation_box2d_share"] = resimulation > 0.0 ? resimulationBox2d / resimulation : 0.0;
    // Blocks standing when the 21st turn starts (of 120), and turns played.
    state.counters["blocks_left"] = blocks;
    state.counters["turns"] = turns;
}
BENCHMARK(BM_AiVsAiTwentyTurns)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
