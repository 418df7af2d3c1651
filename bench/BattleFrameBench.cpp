// The cost of drawing the battle: a 1280x720 frame of a seeded computer match at its first live turn
// (both fortresses block by block, the six animals, the sky, clouds, mountains, hills, habitats and
// ground of the stage's content, through the background, main and effects cameras), walked from the
// scene and drawn by the software renderer on one core; and, in the same run, the reference: an
// empty frame (one camera clearing the screen). Target: the battle frame under 16 ms of processor
// time. Measured (release build with debug info, a machine at a load of about 30 on 15 cores,
// processor time, median of 5): battle frame 12.9 ms (10.5 to 16.2), empty frame 0.58 ms; 50 sprites
// through 3 cameras. The sky is the background camera's clear, a colour a row; the scenery's
// pictures reach only a little below the ground line, which hides the rest.

#include "bench/BenchGame.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/TurnDetails.h"
#include "models/match/Match.h"
#include "runtime/logging/MatchLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/RenderTexture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;

constexpr std::int32_t kSeed = 2;

// The battle of the seed at its first live turn, framed by the camera.
class Battle {
public:
    Battle() {
        _log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(kSeed);
        Core::AiVsAiMatch::Start(kSeed);
        _ready = _game.driver().RunUntil(
            [] {
                Engine::ThreadPool::Shared().WaitIdle();
                if (!Core::Match::IsCurrentlyInstanced()) return false;
                const Core::Match& match = *Core::Match::Singleton();
                return match.FullyInitialized() && match.Status()->Current() == Core::MatchStatuses::Turn && match.CurrentTurn();
            },
            20000);
        // The opening take settles.
        _game.driver().RunFrames(90);
    }
    ~Battle() { _log->DisposeLogger(); }

    bool ready() const { return _ready; }

private:
    Vexlings::Bench::BenchGame _game;
    std::shared_ptr<Vexlings::Game::Utils::MatchLogger> _log;
    bool _ready = false;
};

void DrawFrames(benchmark::State& state) {
    Engine::SceneRenderer& renderer = Engine::Renderer::sceneRenderer();
    auto screen = vx::MakeObject<Engine::RenderTexture>(1280, 720);
    renderer.RenderFrame(*screen);
    for (auto _ : state) {
        renderer.RenderFrame(*screen);
        benchmark::DoNotOptimize(screen->data());
    }
    state.counters["sprites"] = static_cast<double>(renderer.sprites().size());
    state.counters["cameras"] = static_cast<double>(renderer.cameras().size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    renderer.Clear();
}

void BM_BattleFrame(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    Engine::Screen::SetResolution(1280, 720, false);
    Battle battle;
    if (!battle.ready()) {
        state.SkipWithError("the match did not reach its first live turn");
        return;
    }
    DrawFrames(state);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Screen::SetResolution(1280, 720, false);
    Engine::HeadlessDriver driver;
    auto object = Engine::SceneObject::Create("Camera");
    object->AddComponent<Engine::Camera>();
    driver.RunFrame();
    DrawFrames(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
