/*
 * Checks that holds taken on the same id share one lock, that the lock lives until its last hold
 * is given back, and that file locks are named after the full path. The lock can be taken again by
 * the thread that owns it, so a helper thread holds it where a test needs real contention. Lock
 * counts are compared with a value read at the start of each test, because the registry is shared
 * by the whole process.
 */
#include "utils/io/LockProvider.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Vexlings::Models::LockProvider;
using Vexlings::Models::VolatileKey;

// A thread that takes a hold on `id`, locks it, and keeps it until told to let go.
class Holder {
public:
    // Returns only after the thread has signalled that it owns the lock, so a test may rely on
    // contention straight away.
    explicit Holder(VolatileKey key) : _key(std::move(key)) {
        _thread = std::thread([this] {
            std::lock_guard guard(_key);
            _locked.set_value();
            _release.get_future().wait();
        });
        _locked.get_future().wait();
    }
    // Call exactly once before the object dies: a second set_value throws, and destroying a thread
    // that was not joined ends the process. Joining first ensures the guard has unlocked before
    // the hold is given back.
    void ReleaseAndJoin() {
        _release.set_value();
        _thread.join();
        _key.Dispose();
    }

private:
    VolatileKey _key;
    std::promise<void> _locked, _release;
    std::thread _thread;
};

TEST(LockProviderTest, AnIdStaysOneLockWhileAnyHoldIsOutstanding) {
    const std::size_t before = LockProvider::ActiveLockCount();
    VolatileKey first = LockProvider::GetLock("LockProviderTest.shared");
    VolatileKey second = LockProvider::GetLock("LockProviderTest.shared");
    EXPECT_EQ(first.LockId(), "LockProviderTest.shared");
    EXPECT_EQ(LockProvider::ActiveLockCount(), before + 1);

    // The second hold's thread owns the lock; the first hold is given back meanwhile.
    Holder holder(std::move(second));
    first.Dispose();
    EXPECT_EQ(LockProvider::ActiveLockCount(), before + 1);

    // A caller arriving now must still meet the lock the other thread holds.
    VolatileKey third = LockProvider::GetLock("LockProviderTest.shared");
    // Tried from the test's thread, which does not own the lock. Had giving back the first hold
    // removed the entry, this caller would have received a fresh, free lock.
    EXPECT_FALSE(third.try_lock());
    holder.ReleaseAndJoin();
    ASSERT_TRUE(third.try_lock());
    third.unlock();
    third.Dispose();
    EXPECT_EQ(LockProvider::ActiveLockCount(), before);
}

TEST(LockProviderTest, OtherIdsAreFreeAndTheHoldingThreadMayReenter) {
    Holder holder(LockProvider::GetLock("LockProviderTest.taken"));
    VolatileKey other = LockProvider::GetLock("LockProviderTest.free");
    ASSERT_TRUE(other.try_lock());
    VolatileKey again = LockProvider::GetLock("LockProviderTest.free");
    // A separate hold on the same id, locked by the same thread, succeeds. Each successful
    // try_lock needs its own unlock.
    EXPECT_TRUE(again.try_lock());
    again.unlock();
    other.unlock();
    holder.ReleaseAndJoin();
}

TEST(LockProviderTest, AHoldIsGivenBackOnceAndIsUnusableAfterwards) {
    const std::size_t before = LockProvider::ActiveLockCount();
    VolatileKey key = LockProvider::GetLock("LockProviderTest.once");
    VolatileKey other = LockProvider::GetLock("LockProviderTest.once");
    key.Dispose();
    key.Dispose();
    LockProvider::RemoveKey(key);
    EXPECT_EQ(LockProvider::ActiveLockCount(), before + 1) << "a repeated dispose must not drop another caller's hold";
    EXPECT_THROW(key.lock(), vx::ObjectDisposedException);
    EXPECT_EQ(key.LockId(), "");

    // Moving passes the hold on, so disposing of the emptied source changes nothing; the count
    // drops only when the last owner is destroyed at the end of the block below.
    VolatileKey moved = std::move(other);
    other.Dispose();
    EXPECT_EQ(LockProvider::ActiveLockCount(), before + 1);
    { VolatileKey dropped = std::move(moved); }
    EXPECT_EQ(LockProvider::ActiveLockCount(), before);
}

TEST(LockProviderTest, FileLocksAreNamedAfterTheFullPath) {
    const std::string full = (std::filesystem::current_path() / "folder" / "file.cache").lexically_normal().string();
    // The path is made absolute and "other/.." is folded away, so different spellings of one file
    // meet at the same lock.
    VolatileKey relative = LockProvider::GetFileLock("folder/other/../file.cache");
    VolatileKey absolute = LockProvider::GetFileLock(full);
    EXPECT_EQ(relative.LockId(), "IO: " + full);
    EXPECT_EQ(absolute.LockId(), relative.LockId());
}

TEST(LockProviderTest, ConcurrentHoldersOfOneIdAreSerialised) {
    const std::size_t before = LockProvider::ActiveLockCount();
    constexpr int kThreads = 8, kRounds = 300;
    int unguarded = 0; // touched only under the lock: a race here is what the lock prevents
    std::atomic<int> inside{0}, overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                VolatileKey key = LockProvider::GetLock("LockProviderTest.stress");
                // Declared after the key, so it unlocks before the key is given back. The entry
                // may vanish and be made anew between rounds, which is part of what is being
                // stressed.
                std::lock_guard guard(key);
                if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
                ++unguarded;
                inside.fetch_sub(1);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    // 8 threads times 300 rounds give 2400; increments lost to a race would leave it lower.
    EXPECT_EQ(unguarded, kThreads * kRounds);
    EXPECT_EQ(LockProvider::ActiveLockCount(), before);
}

} // namespace
