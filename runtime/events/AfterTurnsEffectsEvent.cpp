/*
 * Keeps a handler count per effect type in step with the inherited subscriber list: registering
 * and unregistering measure the list around the base call, and the query turns the positive counts
 * into flags.
 */
#include "runtime/events/AfterTurnsEffectsEvent.h"

namespace Vexlings::Game::Utils {

void AfterTurnsEffectsEvent::RegisterEvent(const Handler& action, AfterTurnEffectTypes type) {
    const std::size_t before = _invocationList.size();
    Subscribe(action);
    if (_invocationList.size() > before) ++_registeredEffectTypes[type];
}

void AfterTurnsEffectsEvent::UnregisterEvent(const Handler& action, AfterTurnEffectTypes type) {
    const std::size_t before = _invocationList.size();
    Unsubscribe(action);
    if (_invocationList.size() >= before) return;
    if (auto it = _registeredEffectTypes.find(type); it != _registeredEffectTypes.end() && it->second > 0)
        --it->second;
}

AfterTurnEffectTypes AfterTurnsEffectsEvent::RegisteredEffectTypes() const {
    AfterTurnEffectTypes types = AfterTurnEffectTypes::None;
    // Entries stay in the map at zero, so counts of 2 for FireSpreading and 0 for ShockEnds give
    // FireSpreading alone.
    for (const auto& [type, count] : _registeredEffectTypes)
        if (count >= 1) types |= type;
    return types;
}

} // namespace Vexlings::Game::Utils
