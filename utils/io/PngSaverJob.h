#pragma once
// Encodes raw pixels to a PNG file off the main thread (turn thumbnails of replays): the job carries
// plain data only, runs on a worker of the engine's thread pool, and tells whoever waits for it
// whether the file was written.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace Engine { class ThreadPool; }

namespace Vexlings::Game::Utils {

struct PngSaverJob {
    // 4 bytes a pixel (red, green, blue, alpha, sRGB), rows of TextureWidth pixels, bottom row first
    // as the engine's read-back delivers them; the file shows the picture upright.
    std::vector<std::uint8_t> ImageBytes;
    std::int32_t TextureWidth = 0;
    std::int32_t TextureHeight = 0;
    // The full path of the file to write, UTF-8.
    std::string SavePath;

    // Encodes the pixels and writes them as the whole file (its folder made when missing), replacing
    // any file of that path. Throws ArgumentException for sizes that don't match the pixels and
    // IOException when the file can't be written; a failed write leaves the old file, or none.
    void Execute() const;

    // Runs Execute on a worker of `pool` (the engine's shared one by default). The future becomes
    // ready when the job has completed; get() rethrows its failure, or an InvalidOperationException
    // when the pool no longer takes work.
    // The job's data is copied into the work item, so the caller may drop its own at once.
    std::future<void> Schedule() const;
    std::future<void> Schedule(Engine::ThreadPool& pool) const;
};

} // namespace Vexlings::Game::Utils
