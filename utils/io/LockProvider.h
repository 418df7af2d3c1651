#pragma once
// Named re-entrant locks shared across threads: callers that use one id exclude one another while
// they hold its key.

// The table keeps an id's entry while any caller holds or waits for it and drops it once the last
// one has let go, so it holds no entries for ids nobody uses.

#include "utils/extensions/IDisposable.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Vexlings::Models {

// One caller's hold on a named lock. It is itself what the caller locks (lock/unlock, so it works
// with std::lock_guard and std::unique_lock); disposing it, or destroying it, gives the hold back.
// Move-only; one hold per GetLock call.
class VolatileKey final : public Assets::Vexlings::Scripts::Utils::IDisposable {
public:
    struct Entry;

    VolatileKey(VolatileKey&& other) noexcept;
    VolatileKey& operator=(VolatileKey&& other) noexcept;
    VolatileKey(const VolatileKey&) = delete;
    VolatileKey& operator=(const VolatileKey&) = delete;
    ~VolatileKey() override { Dispose(); }

    // Empty once disposed.
    const std::string& LockId() const noexcept;

    // The id's exclusive monitor, owned by the locking thread and re-entrant on it.
    // InvalidOperationException once disposed.
    void lock();
    bool try_lock();
    void unlock();

    void Dispose() noexcept override;

private:
    friend class LockProvider;
    explicit VolatileKey(std::shared_ptr<Entry> entry) noexcept : _entry(std::move(entry)) {}

    std::shared_ptr<Entry> _entry;
};

class LockProvider {
public:
    LockProvider() = delete;

    // A hold on the id's key, registering the key first when nobody holds it (one atomic step).
    static VolatileKey GetLock(const std::string& lockId);
    // The key of a file: "IO: " followed by the file's full path, so that two spellings of one
    // path share it.
    static VolatileKey GetFileLock(const std::string& path);
    // Gives the hold back; the id's entry goes when it was the last one. Nothing for a key that
    // was given back already.
    static void RemoveKey(VolatileKey& key) noexcept;

    // Ids with an entry in the table.
    static std::size_t ActiveLockCount();
};

} // namespace Vexlings::Models
