#include "data/versioned/CacheFileSaver.h"

#include "engine/core/Debug.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "utils/io/AsyncOperationWrapper.h"
#include "utils/io/FileTextWriter.h"

namespace Vexlings::Game::Data {

namespace {

namespace co = Utils::Coroutines;

class Serialization final
    : public Assets::Vexlings::Scripts::Utils::AsyncOperationWrapper<std::function<std::string()>, std::string> {
public:
    explicit Serialization(std::function<std::string()> work) : AsyncOperationWrapper(std::move(work), false) {}

protected:
    std::string LongRunningSyncProcessing(const std::function<std::string()>& work) override { return work(); }
};

} // namespace

CacheFileSaver::CacheFileSaver(std::string path, Snapshot snapshot) : _path(std::move(path)), _snapshot(std::move(snapshot)) {}

std::shared_ptr<co::ICoroutine<>> CacheFileSaver::Save() {
    ++_requests;
    if (_running) {
        _saveAgain = true;
        return _running;
    }
    // The routine holds the saver only weakly: the saver holds the routine while it runs.
    std::weak_ptr<CacheFileSaver> weak = shared_from_this();
    auto routine = co::Async::Start([weak](co::EmptyArgument, std::shared_ptr<Battlefield::GUI::Callbacks<co::EmptyArgument>>) {
        return Passes(weak);
    }, co::EmptyArgument::Empty, std::make_shared<Battlefield::GUI::Callbacks<co::EmptyArgument>>());
    // The passes clear it at their end.
    _running = routine;
    return routine;
}

co::StepSequence<co::EmptyArgument> CacheFileSaver::Passes(std::weak_ptr<CacheFileSaver> weak) {
    while (true) {
        std::shared_ptr<Serialization> serialization;
        std::uint64_t covered = 0;
        std::exception_ptr failure;
        {
            const auto self = weak.lock();
            if (!self) co_return;
            self->_saveAgain = false;
            covered = self->_requests;
            std::function<std::string()> serialiser = self->_snapshot();
            // The set is gone: there is nothing left to save.
            if (!serialiser) {
                self->_running.reset();
                co_return;
            }
            serialization = std::make_shared<Serialization>(std::move(serialiser));
        }
        serialization->Start();
        co_yield serialization;
        if (const auto self = weak.lock()) self->_serialised = covered;
        failure = serialization->ProcessingException();
        if (!failure) {
            std::shared_ptr<Assets::Vexlings::Scripts::Utils::FileTextWriter> writer;
            {
                const auto self = weak.lock();
                if (!self) co_return;
                writer = std::make_shared<Assets::Vexlings::Scripts::Utils::FileTextWriter>(
                    self->_path, serialization->Result(), Assets::Vexlings::Scripts::Utils::CompressionType::None,
                    std::nullopt, false);
            }
            // A cache file left torn by a crash reads as unusable and is fetched again whole, so
            // the save does not wait for the disk: that wait was a third of a start-up's merge.
            writer->SetFlushToDisk(false);
            writer->Start();
            co_yield writer;
            failure = writer->ProcessingException();
        }
        const auto self = weak.lock();
        if (!self) co_return;
        // A later pass writes the whole map again, so only the last pass's failure is reported.
        if (failure && self->_saveAgain) Engine::Debug::LogException(failure);
        if (!self->_saveAgain) {
            self->_running.reset();
            if (failure) std::rethrow_exception(failure);
            co_return;
        }
    }
}

} // namespace Vexlings::Game::Data
