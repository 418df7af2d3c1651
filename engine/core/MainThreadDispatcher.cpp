#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Debug.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct DispatcherState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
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
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(D().mutex);
        actions.swap(D().queue);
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
}

} // namespace Engine
