#pragma once
// Writes one set's cache file from the main thread's map, one save at a time: a save asked for
// while one runs is folded into a further pass that writes the map as it is then, so the file
// always ends with the latest state whatever order the workers finish in. Serialisation and the
// write run on worker threads; the routine that runs the passes waits a frame at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/routines/ICoroutine.h"
#include "runtime/routines/StepSequence.h"

namespace Vexlings::Game::Data {

class CacheFileSaver : public std::enable_shared_from_this<CacheFileSaver> {
public:
    // Called on the main thread at the start of each pass: takes a copy of the map and gives the
    // serialiser of that copy, which runs on a worker; none when there is no map any more.
    using Snapshot = std::function<std::function<std::string()>()>;

    CacheFileSaver(std::string path, Snapshot snapshot);

    // Saves the map as it is now; the routine returned ends once that state (or a later one) is
    // on disk, or the write failed. Nobody handles that failure: it goes to the default error
    // display, and the next save writes the whole map again.
    std::shared_ptr<Utils::Coroutines::ICoroutine<>> Save();
    bool IsSaving() const noexcept { return _running != nullptr; }
    const std::string& Path() const noexcept { return _path; }
    // The number of the last save asked for, and whether the state of that save has been
    // serialised (the entities may change again from then on) or the saving stopped.
    std::uint64_t LastRequest() const noexcept { return _requests; }
    bool IsSerialised(std::uint64_t request) const noexcept { return _serialised >= request || !_running; }

private:
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> Passes(std::weak_ptr<CacheFileSaver> weak);

    std::string _path;
    Snapshot _snapshot;
    std::shared_ptr<Utils::Coroutines::ICoroutine<>> _running;
    bool _saveAgain = false;
    std::uint64_t _requests = 0;
    std::uint64_t _serialised = 0;
};

} // namespace Vexlings::Game::Data
