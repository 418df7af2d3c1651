#pragma once
// A fixed set of worker threads running queued work items; an exception from an item goes to
// Debug::LogException. The destructor finishes the queued items and joins.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class ThreadPool {
public:
    explicit ThreadPool(int threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Thread-safe; false after shutdown began.
    bool QueueUserWorkItem(std::function<void()> work);
    // Waits until the queue is empty and no item is running.
    void WaitIdle();
    int threadCount() const { return static_cast<int>(_threads.size()); }

    // The engine's shared pool (hardware threads - 1, at least 2), made on first use and shut down by
    // Loop::Shutdown.
    static ThreadPool& Shared();
    static void ShutdownShared();

private:
    void Worker();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    int _running = 0;
    bool _stopping = false;
    // Items queued or running, for a wait to see without the lock: most waits find none.
    std::atomic<int> _outstanding{0};
};

} // namespace Engine
