// The turn-thumbnail save as the replay recorder runs it: a 450x253 picture handed to a worker,
// encoded to PNG and written to a file; measured from scheduling until the job has completed.

#include "utils/io/PngSaverJob.h"

#include "engine/core/ThreadPool.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

namespace {

void BM_SaveTurnThumbnailOnWorker(benchmark::State& state) {
    Vexlings::Game::Utils::PngSaverJob job;
    job.TextureWidth = 450;
    job.TextureHeight = 253;
    job.ImageBytes.resize(450u * 253u * 4u);
    // Smooth gradients with a little noise, closer to game art than pure noise or flat colour.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(0, 7);
    for (std::size_t i = 0; i < job.ImageBytes.size(); i += 4) {
        const std::size_t pixel = i / 4;
        const int x = static_cast<int>(pixel % 450), y = static_cast<int>(pixel / 450);
        job.ImageBytes[i] = static_cast<std::uint8_t>(x / 2 + noise(rng));
        job.ImageBytes[i + 1] = static_cast<std::uint8_t>(y + noise(rng));
        job.ImageBytes[i + 2] = static_cast<std::uint8_t>((x + y) / 3);
        job.ImageBytes[i + 3] = 255;
    }
    // A folder of this process's own, so runs side by side never remove each other's file.
    const auto folder = std::filesystem::temp_directory_path() / ("vx-thumbnail-bench-" + std::to_string(::getpid()));
    job.SavePath = (folder / "Turn_001.screenshot").string();
    Engine::ThreadPool worker(1);
    for (auto _ : state) job.Schedule(worker).get();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(job.SavePath));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveTurnThumbnailOnWorker)->Unit(benchmark::kMillisecond);

} // namespace
