#pragma once
// Changes to kept players asked for off the main thread, waiting for the main thread: a fresh copy
// read by a JSON worker to merge into the one kept object of its id, or the preparation of the
// online bot's profile. Kept players are read by the main thread everywhere, unguarded, so only the
// main thread changes them: it applies the queue before it takes any background result (the reply
// that carried the copy among them) and at the start of the next frame.

#include <functional>
#include <memory>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::Data {

class PlayerChangesOnMainThread {
public:
    // On the main thread: applies what waits, then merges `received` into `held` at once. On any
    // other thread: queues the merge, in the order of the calls.
    static void Merge(std::shared_ptr<Models::Player> held, std::shared_ptr<const Models::Player> received);
    // The same for any change; what it throws is logged.
    static void Run(std::function<void()> change);
    // Main thread: applies every queued change in the order queued; elsewhere nothing.
    static void ApplyPending();
};

} // namespace Vexlings::Game::Data
