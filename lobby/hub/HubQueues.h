#pragma once
// The hub client's process-wide state, shared by every client (at most one is active at a time):
// the registered receiver and sender threads, the threads let go of and not yet joined, the send
// loop's wake event, the four queues (each with its own lock), and the worker that closes what a
// connection leaves behind. Made once, at the first use, and kept for the life of the process.

#include "lobby/hub/HubMessage.h"
#include "lobby/hub/HubThread.h"
#include "lobby/hub/MessageToSend.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <optional>
#include <vector>

namespace Vexlings::Game::IoTHubProxy {

template <class T>
class LockedQueue {
public:
    void PushBack(T item) {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(item));
    }
    void PushFront(T item) {
        std::lock_guard lock(_mutex);
        _items.push_front(std::move(item));
    }
    std::optional<T> PopFront() {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return std::nullopt;
        T item = std::move(_items.front());
        _items.pop_front();
        return item;
    }
    std::deque<T> TakeAll() {
        std::lock_guard lock(_mutex);
        return std::exchange(_items, {});
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _items.clear();
    }
    std::size_t Size() const {
        std::lock_guard lock(_mutex);
        return _items.size();
    }

private:
    mutable std::mutex _mutex;
    std::deque<T> _items;
};

// Set by the main thread when it queues a settlement; a pass of the send loop clears it before it
// looks at the queues, so no signal is lost; a signal wakes every waiting loop.
class WakeEvent {
public:
    void Set() {
        std::lock_guard lock(_mutex);
        _signalled = true;
        _changed.notify_all();
    }
    void Reset() {
        std::lock_guard lock(_mutex);
        _signalled = false;
    }
    // True when signalled within `seconds` of the engine's real time.
    bool Wait(double seconds) {
        std::unique_lock lock(_mutex);
        return HubThread::WaitFor(lock, _changed, seconds, [this] { return _signalled; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _signalled = false;
};

struct RegisteredThread {
    const void* Owner = nullptr;
    std::shared_ptr<HubThread> Thread;
};

struct HubQueues {
    // The thread slots, and the threads let go of that still have to be joined.
    std::mutex threadsMutex;
    RegisteredThread receiverThread;
    RegisteredThread senderThread;
    std::vector<RegisteredThread> retiredThreads;

    WakeEvent senderWaitHandle;
    LockedQueue<HubMessage> receivedMessages;
    LockedQueue<std::shared_ptr<MessageToSend>> messagesToSend;
    LockedQueue<std::shared_ptr<MessageToSend>> acceptedMessages;
    LockedQueue<std::shared_ptr<MessageToSend>> rejectedMessages;

    // Closing waits for the hub's answers: it runs here, never on the thread that asked for it.
    void Close(std::function<void()> work);
    // Whether closings asked for have not run yet.
    bool HasPendingClosings();

    static HubQueues& Shared();

private:
    void RunClosings();

    std::mutex _closingMutex;
    std::condition_variable _closingChanged;
    std::deque<std::function<void()>> _closings;
    bool _closing = false;
    std::unique_ptr<HubThread> _closer;
};

} // namespace Vexlings::Game::IoTHubProxy
