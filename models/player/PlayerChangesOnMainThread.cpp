/*
 * Carries changes to kept players over to the main thread. Run applies a change at once when
 * called there; from any other thread it stores the change in a locked queue and asks the
 * dispatcher to call ApplyPending, which empties the queue in order. The mutex guards the queue
 * only, not the players.
 */
#include "models/player/PlayerChangesOnMainThread.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThreadDispatcher.h"
#include "models/player/Player.h"

namespace Vexlings::Game::Data {

namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> changes;
};

Queue& Pending() {
    static Queue queue;
    // The players of an engine run go with it.
    static const bool resetHooked = (Engine::Loop::AddResetHook([] {
                                         std::lock_guard guard(queue.lock);
                                         queue.changes.clear();
                                     }),
                                     true);
    (void)resetHooked;
    return queue;
}

void Apply(const std::function<void()>& change) {
    try {
        // Whatever a change throws stops here, so the changes after it still run.
        change();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

} // namespace

void PlayerChangesOnMainThread::Merge(std::shared_ptr<Models::Player> held, std::shared_ptr<const Models::Player> received) {
    if (!held || !received) return;
    Run([held = std::move(held), received = std::move(received)] { held->CopyDataFrom(*received); });
}

void PlayerChangesOnMainThread::Run(std::function<void()> change) {
    if (!change) return;
    if (Engine::MainThreadDispatcher::IsMainThread()) {
        // Changes queued earlier go first; otherwise an older copy could overwrite this newer one
        // at the next frame.
        ApplyPending();
        Apply(change);
        return;
    }
    {
        Queue& queue = Pending();
        std::lock_guard guard(queue.lock);
        queue.changes.push_back(std::move(change));
    }
    // Nobody may take the result that asked for the change: the next frame applies it all the same.
    Engine::MainThreadDispatcher::Enqueue([] { ApplyPending(); });
}

void PlayerChangesOnMainThread::ApplyPending() {
    if (!Engine::MainThreadDispatcher::IsMainThread()) return;
    std::vector<std::function<void()>> changes;
    {
        Queue& queue = Pending();
        std::lock_guard guard(queue.lock);
        // The queue is emptied under the lock but run outside it: a change may itself call Run,
        // which takes the same non-recursive mutex.
        changes.swap(queue.changes);
    }
    for (const auto& change : changes) Apply(change);
}

} // namespace Vexlings::Game::Data
