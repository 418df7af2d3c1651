#include "utils/io/PngSaverJob.h"

#include "utils/io/FileWriter.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <exception>
#include <memory>

namespace Vexlings::Game::Utils {

void PngSaverJob::Execute() const {
    if (TextureWidth <= 0 || TextureHeight <= 0)
        throw vx::ArgumentException("The picture must be at least one pixel wide and high.", "TextureWidth");
    const std::size_t pixelCount = static_cast<std::size_t>(TextureWidth) * static_cast<std::size_t>(TextureHeight);
    if (ImageBytes.size() != pixelCount * 4)
        throw vx::ArgumentException("The pixels must be 4 bytes each, width by height.", "ImageBytes");
    if (SavePath.empty()) throw vx::ArgumentException("The file path is empty.", "SavePath");

    // A texture of its own, reached by no other thread: the engine's encoder writes the top row first.
    Engine::Texture2D picture(TextureWidth, TextureHeight);
    std::memcpy(picture.data(), ImageBytes.data(), ImageBytes.size());
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // Written beside the target and renamed over it, so a failed write never leaves a truncated
    // picture where a reader expects a whole one.
    Assets::Vexlings::Scripts::Utils::file_writer_detail::ReplaceFile(
        SavePath, [&png](const std::string& temporaryPath) { vx::TextFile::WriteAllBytes(temporaryPath, png); },
        std::nullopt);
}

std::future<void> PngSaverJob::Schedule() const { return Schedule(Engine::ThreadPool::Shared()); }

std::future<void> PngSaverJob::Schedule(Engine::ThreadPool& pool) const {
    auto completion = std::make_shared<std::promise<void>>();
    std::future<void> future = completion->get_future();
    auto job = std::make_shared<const PngSaverJob>(*this);
    const bool queued = pool.QueueUserWorkItem([job, completion] {
        try {
            job->Execute();
            completion->set_value();
        } catch (...) {
            completion->set_exception(std::current_exception());
        }
    });
    if (!queued)
        completion->set_exception(std::make_exception_ptr(
            vx::InvalidOperationException("The thread pool takes no more work: the picture was not saved.")));
    return future;
}

} // namespace Vexlings::Game::Utils
