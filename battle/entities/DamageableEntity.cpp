/*
 * Runs deferred actions inside the entity's own world update, from a queue that CallOnNextUpdate
 * fills.
 */
#include "battle/entities/DamageableEntity.h"

#include "engine/core/Debug.h"

#include <exception>
#include <utility>

namespace Vexlings::Game::Battlefield::Core {

void DamageableEntity::CallOnNextUpdate(std::function<void()> action) {
    // Empty functions are dropped here, since calling one would throw.
    if (action) _actionsToCallOnTheNextUpdate.push_back(std::move(action));
}

bool DamageableEntity::UpdateEntity() {
    RunQueuedActions();
    return false;
}

void DamageableEntity::RunQueuedActions() {
    while (!_actionsToCallOnTheNextUpdate.empty()) {
        // Taken off the queue before it runs, so a failing action is not repeated. An action that
        // always queues another would keep this loop from ending.
        const std::function<void()> action = std::move(_actionsToCallOnTheNextUpdate.front());
        _actionsToCallOnTheNextUpdate.pop_front();
        try {
            action();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
}

} // namespace Vexlings::Game::Battlefield::Core
