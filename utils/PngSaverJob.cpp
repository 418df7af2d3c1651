/*
 * Encodes a block of raw pixels as PNG and puts it on disk, either on the calling thread or on a
 * thread pool. Execute checks the fields, copies the pixels into a private texture, encodes it and
 * writes the file in one replacing step. Schedule runs Execute on a copy of the job and carries
 * its end, good or bad, to the caller through a future.
 */
#include "utils/PngSaverJob.h"

#include "base/Exception.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace Vexlings::Game::Utils {

namespace {

// Going through char8_t makes the path read the bytes as UTF-8 on every platform; a plain narrow
// string would be read in the system's own encoding on Windows.
std::filesystem::path FromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// Writes beside the target and renames over it, so that a failed write never leaves a truncated
// picture where a reader expects a whole one.
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            throw vx::IOException("Could not create the folder of '" + path.string() + "': " + error.message());
    }
    // The suffix is appended to the whole name, "a/b.png" becoming "a/b.png.tmp", so both files
    // share a folder and the rename stays within one file system.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows up in the stream's state here, before
        // the rename.
        if (out) out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw vx::IOException("Could not write the file '" + path.string() + "'.");
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // A second error code keeps the clean-up from overwriting the rename's error, which the
        // message below still needs.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw vx::IOException("Could not write the file '" + path.string() + "': " + error.message());
    }
}

} // namespace

void PngSaverJob::Execute() const {
    if (TextureWidth <= 0 || TextureHeight <= 0)
        throw vx::ArgumentException("The picture must be at least one pixel wide and high.", "TextureWidth");
    // Both sides are widened before multiplying: 50000 by 50000 is 2.5 billion, too much for a
    // 32-bit int. The check above has already ruled out negatives, which would turn into huge
    // values here.
    const std::size_t pixelCount = static_cast<std::size_t>(TextureWidth) * static_cast<std::size_t>(TextureHeight);
    if (ImageBytes.size() != pixelCount * 4)
        throw vx::ArgumentException("The pixels must be 4 bytes each, width by height.", "ImageBytes");
    if (SavePath.empty()) throw vx::ArgumentException("The file path is empty.", "SavePath");

    // A texture of its own, reached by no other thread: the engine's encoder writes the top row first.
    Engine::Texture2D picture(TextureWidth, TextureHeight);
    std::memcpy(picture.data(), ImageBytes.data(), ImageBytes.size());
    WriteWholeFile(FromUtf8(SavePath), picture.EncodeToPNG());
}

std::future<void> PngSaverJob::Schedule() const { return Schedule(Engine::ThreadPool::Shared()); }

std::future<void> PngSaverJob::Schedule(Engine::ThreadPool& pool) const {
    auto completion = std::make_shared<std::promise<void>>();
    std::future<void> future = completion->get_future();
    // The queued work holds its own copy, so the caller may change or destroy this job at once.
    auto job = std::make_shared<const PngSaverJob>(*this);
    const bool queued = pool.QueueUserWorkItem([job, completion] {
        try {
            job->Execute();
            completion->set_value();
        } catch (...) {
            // The failure is rethrown by the future's get(); a caller that drops the future never
            // hears of it.
            completion->set_exception(std::current_exception());
        }
    });
    if (!queued)
        completion->set_exception(std::make_exception_ptr(
            vx::InvalidOperationException("The thread pool takes no more work: the picture was not saved.")));
    return future;
}

} // namespace Vexlings::Game::Utils
