/*
 * Hands out counted holds on named recursive mutexes kept in one process-wide table. GetLock finds
 * or creates an id's entry and counts the hold; the caller then locks that entry's monitor through
 * the key. The table's mutex covers only the bookkeeping, so waiting for one id does not block the
 * others.
 */
#include "utils/io/LockProvider.h"

#include "base/errors/Exception.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace Vexlings::Models {

struct VolatileKey::Entry {
    explicit Entry(std::string id) : LockId(std::move(id)) {}
    const std::string LockId;
    std::recursive_mutex Monitor;
    // Holds given out and not yet given back; guarded by the table's mutex.
    int Holders = 0;
};

namespace {

struct LockTable {
    std::mutex Mutex;
    std::map<std::string, std::shared_ptr<VolatileKey::Entry>, std::less<>> ActiveLocks;
};

LockTable& Table() {
    static LockTable table;
    return table;
}

} // namespace

// The source is left empty, so its destructor gives nothing back and the count stays right.
VolatileKey::VolatileKey(VolatileKey&& other) noexcept : _entry(std::move(other._entry)) {}

VolatileKey& VolatileKey::operator=(VolatileKey&& other) noexcept {
    if (this != &other) {
        // Gives back the hold this key already has; overwriting it would leave that entry's count
        // too high.
        Dispose();
        _entry = std::move(other._entry);
    }
    return *this;
}

const std::string& VolatileKey::LockId() const noexcept {
    static const std::string none;
    return _entry ? _entry->LockId : none;
}

void VolatileKey::lock() {
    if (!_entry) throw vx::ObjectDisposedException("The lock key has been disposed");
    _entry->Monitor.lock();
}

bool VolatileKey::try_lock() {
    if (!_entry) throw vx::ObjectDisposedException("The lock key has been disposed");
    return _entry->Monitor.try_lock();
}

void VolatileKey::unlock() {
    if (!_entry) throw vx::ObjectDisposedException("The lock key has been disposed");
    _entry->Monitor.unlock();
}

void VolatileKey::Dispose() noexcept { LockProvider::RemoveKey(*this); }

VolatileKey LockProvider::GetLock(const std::string& lockId) {
    LockTable& table = Table();
    std::lock_guard guard(table.Mutex);
    auto& entry = table.ActiveLocks[lockId];
    if (!entry) entry = std::make_shared<VolatileKey::Entry>(lockId);
    // Counted under the same mutex as the lookup, so a parallel RemoveKey cannot drop the entry in
    // between.
    ++entry->Holders;
    return VolatileKey(entry);
}

VolatileKey LockProvider::GetFileLock(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) full = path;
    // From working directory /data, "a/../b.txt" and "b.txt" both give "IO: /data/b.txt".
    return GetLock("IO: " + full.lexically_normal().string());
}

void LockProvider::RemoveKey(VolatileKey& key) noexcept {
    if (!key._entry) return;
    LockTable& table = Table();
    std::lock_guard guard(table.Mutex);
    // Empties the key, so disposing it again does nothing. Of two holders, the first to leave
    // lowers the count to 1 and the second, reaching 0, erases the entry.
    std::shared_ptr<VolatileKey::Entry> entry = std::move(key._entry);
    if (--entry->Holders > 0) return;
    auto found = table.ActiveLocks.find(entry->LockId);
    if (found != table.ActiveLocks.end() && found->second == entry) table.ActiveLocks.erase(found);
}

std::size_t LockProvider::ActiveLockCount() {
    LockTable& table = Table();
    std::lock_guard guard(table.Mutex);
    return table.ActiveLocks.size();
}

} // namespace Vexlings::Models
