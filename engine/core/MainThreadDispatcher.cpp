#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Debug.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct DispatcherState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    // Whether the queue holds actions, for a frame to see without the lock: most frames have none.
    std::atomic<bool> pending{false};
    std::thread::id mainThread = std::this_thread::get_id();
};

DispatcherState& D() {
    static DispatcherState state;
    return state;
}

} // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(D().mutex);
    D().queue.push_back(std::move(action));
    D().pending.store(true, std::memory_order_release);
}

bool MainThreadDispatcher::IsMainThread() {
    std::lock_guard lock(D().mutex);
    return D().mainThread == std::this_thread::get_id();
}

void MainThreadDispatcher::SetMainThread() {
    std::lock_guard lock(D().mutex);
    D().mainThread = std::this_thread::get_id();
}

void MainThreadDispatcher::Drain() {
    // An action queued just after this look waits for the next frame, as one queued after the swap.
    if (!D().pending.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(D().mutex);
        actions.swap(D().queue);
        D().pending.store(false, std::memory_order_relaxed);
    }
    // Actions queued while these run wait for the next frame.
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(D().mutex);
    D().queue.clear();
    D().pending.store(false, std::memory_order_relaxed);
}

} // namespace Engine
