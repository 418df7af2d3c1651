/*
 * Runs queued callables on a fixed set of threads that share one deque under one mutex. An item is
 * pushed and counted, then a worker moves it out, runs it unlocked, lowers the counts and signals
 * _idle once nothing is queued or running. Shared() builds a common pool on demand, and
 * ShutdownShared() takes it down.
 */
#include "engine/core/ThreadPool.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <memory>

namespace Engine {

ThreadPool::ThreadPool(int threadCount) {
    threadCount = std::max(1, threadCount);
    _threads.reserve(static_cast<std::size_t>(threadCount));
    for (int i = 0; i < threadCount; ++i) _threads.emplace_back([this] { Worker(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so a worker between testing its condition and going to sleep can't
        // miss the wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

bool ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    if (!work) return false;
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return false;
        _queue.push_back(std::move(work));
        // Counted under the same lock as the push, so no worker can subtract the item before it
        // was added.
        _outstanding.fetch_add(1, std::memory_order_relaxed);
    }
    _wake.notify_one();
    return true;
}

// An item must not call this on its own pool: it counts as running itself, so the wait would never
// end.
void ThreadPool::WaitIdle() {
    // Nothing queued or running: the items' effects are seen through the count's release.
    if (_outstanding.load(std::memory_order_acquire) == 0) return;
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && _running == 0; });
}

// Workers finish the queue before they stop, so nothing queued before shutdown is lost.
void ThreadPool::Worker() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // An empty queue here means _stopping ended the wait.
            if (_queue.empty()) return;
            work = std::move(_queue.front());
            _queue.pop_front();
            ++_running;
        }
        try {
            work();
        } catch (...) {
            // An exception leaving the thread function would end the process; caught here, it also
            // lets the counts below be lowered.
            Debug::LogException(std::current_exception());
        }
        {
            std::lock_guard lock(_mutex);
            --_running;
            _outstanding.fetch_sub(1, std::memory_order_release);
            if (_queue.empty() && _running == 0) _idle.notify_all();
        }
    }
}

namespace {
std::mutex g_sharedMutex;
std::unique_ptr<ThreadPool> g_shared;
// The shared pool while it stands, for the asks of every frame to find without the lock.
std::atomic<ThreadPool*> g_sharedStanding{nullptr};
} // namespace

ThreadPool& ThreadPool::Shared() {
    if (ThreadPool* standing = g_sharedStanding.load(std::memory_order_acquire)) return *standing;
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) {
        // An unknown hardware count is reported as 0, giving -1 here and 2 workers below; 8 gives
        // 7.
        int n = static_cast<int>(std::thread::hardware_concurrency()) - 1;
        g_shared = std::make_unique<ThreadPool>(std::max(2, n));
        g_sharedStanding.store(g_shared.get(), std::memory_order_release);
    }
    return *g_shared;
}

void ThreadPool::ShutdownShared() {
    std::unique_ptr<ThreadPool> pool;
    {
        std::lock_guard lock(g_sharedMutex);
        g_sharedStanding.store(nullptr, std::memory_order_release);
        pool = std::move(g_shared);
    }
    // Destroyed after the lock is released, because the join runs the remaining items and one
    // calling Shared() would block on g_sharedMutex.
    pool.reset();
}

} // namespace Engine
