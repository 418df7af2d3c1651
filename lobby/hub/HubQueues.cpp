/*
 * Creates the process-wide hub state on first use and runs queued closings one after another on a
 * single worker thread, which the first closing starts.
 */
#include "lobby/hub/HubQueues.h"

#include "engine/core/Debug.h"

namespace Vexlings::Game::IoTHubProxy {

HubQueues& HubQueues::Shared() {
    // Never destroyed: threads of the hub client may still look at it while the program ends.
    static HubQueues* shared = new HubQueues();
    return *shared;
}

void HubQueues::Close(std::function<void()> work) {
    std::lock_guard lock(_closingMutex);
    _closings.push_back(std::move(work));
    if (!_closer) {
        _closer = std::make_unique<HubThread>("IoT Hub closer", [this] { RunClosings(); }, true);
        _closer->Start();
    }
    _closingChanged.notify_all();
}

void HubQueues::RunClosings() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_closingMutex);
            _closingChanged.wait(lock, [this] { return !_closings.empty(); });
            work = std::move(_closings.front());
            _closings.pop_front();
            // Raised under the same lock that takes the item out, so HasPendingClosings sees no
            // idle gap between taking a closing and running it.
            _closing = true;
        }
        // Runs without the lock, so a slow closing blocks neither Close nor HasPendingClosings; a
        // throw is logged and the loop goes on.
        try {
            work();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        std::lock_guard lock(_closingMutex);
        _closing = false;
        _closingChanged.notify_all();
    }
}

bool HubQueues::HasPendingClosings() {
    std::lock_guard lock(_closingMutex);
    return !_closings.empty() || _closing;
}

} // namespace Vexlings::Game::IoTHubProxy
