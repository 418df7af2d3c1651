#pragma once
// An ordered event of the battle controller for one focus of after-turn effects that also counts its
// handlers per effect type, so the controller can tell which kinds of effect are pending (the
// fire-spreading notice shows only while a fire-spreading handler is registered).

#include "runtime/events/AfterTurnEffectTypes.h"
#include "runtime/events/SyncSafeEvent.h"

#include <map>

namespace Vexlings::Game::Utils {

class AfterTurnsEffectsEvent : public SyncSafeEvent<> {
public:
    AfterTurnsEffectsEvent() = default;

    // Subscribes the action and counts it under `type`, only when it was actually added (an action
    // without target, or a second one of the same entity, is not).
    void RegisterEvent(const Handler& action, AfterTurnEffectTypes type);
    // Unsubscribes the action and uncounts it, only when a handler was actually removed.
    void UnregisterEvent(const Handler& action, AfterTurnEffectTypes type);

    // The union of the types with at least one registered handler; None when there is none.
    AfterTurnEffectTypes RegisteredEffectTypes() const;

private:
    std::map<AfterTurnEffectTypes, int> _registeredEffectTypes;
};

} // namespace Vexlings::Game::Utils
