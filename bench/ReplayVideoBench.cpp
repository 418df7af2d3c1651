// Encoding a 20-turn replay at 1280 x 720: the seed's computer match between fortresses of crates is
// played to the start of its 21st turn twice in one run, headless at the in-game speed: once as the
// reference, simulation only, and once with the replay recorder's video work on every fixed step (the
// scene cameras drawn into a 1280 x 720 picture and handed with the mixed sound to the MP4 encoder,
// which converts and encodes on its own worker). States the frames encoded per second of wall time,
// how much faster than real time the video was made (video seconds ÷ wall seconds; above 1 is faster)
// and the wall time against the reference run's.
// Measured (release build with debug info, a shared machine under load, libx264, one run): 22,701
// frames (378 s of video) encoded at 63.9 frames a second, 1.07 times faster than real time; the
// encoding run took 292 times the reference run's wall time, drawing the 1280 x 720 pictures on the
// main thread being most of it. `vx_bench --benchmark_filter=ReplayVideo` (about six minutes).

#include "bench/BenchGame.h"

#include "battle/core/Match.h"
#include "battle/core/TurnDetails.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/video/Mp4Encoder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;

constexpr std::int32_t kSeed = 2;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A captured step lasts in the video what it lasts on screen at the in-game speed.
constexpr double kStepSeconds = 0.025 / 1.5;

bool AtTwentyFirstTurn(const Core::Match* previous) {
    if (!Core::Match::IsCurrentlyInstanced() || Core::Match::Singleton() == previous) return false;
    const Core::Match& match = *Core::Match::Singleton();
    return match.IsGameEnded() || (match.CurrentTurn() && match.CurrentTurn()->TurnNumber > 20);
}

// Plays the match to its 21st turn; with an encoder, every fixed step is drawn and encoded with the
// sound mixed meanwhile. The wall seconds and the steps encoded.
double Play(Vexlings::Bench::BenchGame& game, Engine::Mp4Encoder* encoder, std::int64_t& frames) {
    const Core::Match* previous = Core::Match::IsCurrentlyInstanced() ? Core::Match::Singleton() : nullptr;
    Vexlings::Bench::BenchGame::BeginComputerMatch(kSeed, Vexlings::Bench::CrateFortressRecord(kSeed, {10, 6}));
    auto picture = vx::MakeObject<Engine::RenderTexture>(kWidth, kHeight);
    std::vector<float> sound;
    std::int64_t lastStep = Engine::Time::fixedStepCount();
    std::int64_t stamp = 0;
    const int rate = Engine::AudioEngine::sampleRate();
    const auto start = std::chrono::steady_clock::now();
    game.driver().RunUntil(
        [&] {
            const std::int64_t steps = Engine::Time::fixedStepCount();
            if (encoder && Core::Match::IsCurrentlyInstanced() && Core::Match::Singleton() != previous &&
                Core::Match::Singleton()->FullyInitialized()) {
                for (std::int64_t step = lastStep; step < steps; ++step) {
                    const int mixed = static_cast<int>(kStepSeconds * rate);
                    sound.resize(static_cast<std::size_t>(mixed) * Engine::AudioEngine::kChannels);
                    Engine::AudioEngine::Mix(sound.data(), mixed);
                    encoder->AddSamples(sound.data(), mixed, stamp);
                    picture->Clear(Engine::Color32{0, 0, 0, 255});
                    for (const auto& camera : Engine::Camera::allCameras())
                        if (camera.alive()) Engine::RenderCameraToTexture(*camera, *picture);
                    encoder->AddFrame(reinterpret_cast<const std::uint8_t*>(picture->data()), stamp + 1, true);
                    stamp += static_cast<std::int64_t>(kStepSeconds * 1e9);
                    ++frames;
                }
            }
            lastStep = steps;
            return AtTwentyFirstTurn(previous);
        },
        2'000'000);
    if (encoder) encoder->Finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReplayVideoTwentyTurns1280x720(benchmark::State& state) {
    Engine::Screen::SetResolution(kWidth, kHeight, false);
    Vexlings::Bench::BenchGame game;
    const auto file = std::filesystem::temp_directory_path() / ("vx-replay-bench-" + std::to_string(::getpid()) + ".mp4");
    double referenceSeconds = 0.0, encodingSeconds = 0.0;
    std::int64_t frames = 0;
    std::string codec;
    for (auto _ : state) {
        std::int64_t none = 0;
        referenceSeconds += Play(game, nullptr, none);
        Engine::Mp4Encoder::Settings settings;
        settings.Width = kWidth;
        settings.Height = kHeight;
        settings.SampleRate = Engine::AudioEngine::sampleRate();
        Engine::Mp4Encoder encoder(file, settings);
        codec = encoder.VideoCodecName();
        encodingSeconds += Play(game, &encoder, frames);
    }
    const double videoSeconds = static_cast<double>(frames) * kStepSeconds;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["encoded_fps"] = static_cast<double>(frames) / encodingSeconds;
    state.counters["x_real_time"] = videoSeconds / encodingSeconds;
    state.counters["x_reference_wall"] = encodingSeconds / referenceSeconds;
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.SetLabel(codec);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayVideoTwentyTurns1280x720)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
