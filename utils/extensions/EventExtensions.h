#pragma once
// The program-wide helper library. `ExtensionMethods` is a namespace spread over several headers,
// one per family of helpers (colours, numbers, text, ...), so that each family stays small and call
// sites still read ExtensionMethods::X(...). This header holds the event helpers; safe invocation
// itself lives with the runtime (runtime/events/SafeInvoke.h).

#include "runtime/events/SafeInvoke.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "engine/ui/InterfaceEvent.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace Vexlings::Game::Utils::ExtensionMethods {

// Adds a listener that calls `action` with `parameter` as it is now (a copy); it cannot be removed
// on its own afterwards. Nothing happens for a missing event.
template <class T>
void AddListener(Engine::InterfaceEvent<>* desiredEvent, std::function<void(T)> action, T parameter) {
    if (desiredEvent == nullptr || !action) return;
    desiredEvent->AddListener([action = std::move(action), parameter = std::move(parameter)] { action(parameter); });
}

// Raises `actionPerValueMatched` (through SafeInvoke) for every declared value of E, in ascending
// unsigned order, whose bits all lie within `enumerationValue`, except the ignored ones; a value 0
// therefore always matches. A failure that leaves SafeInvoke ends the walk.
template <vx::ReflectedEnum E>
void ForEveryFlag(E enumerationValue, const vx::Event<E>& actionPerValueMatched, std::initializer_list<E> ignore = {}) {
    auto bits = [](E value) { return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value)); };
    std::vector<E> values(vx::GetValues<E>().begin(), vx::GetValues<E>().end());
    std::stable_sort(values.begin(), values.end(), [&](E a, E b) { return bits(a) < bits(b); });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const std::uint64_t within = bits(enumerationValue);
    for (E value : values) {
        if (std::find(ignore.begin(), ignore.end(), value) != ignore.end()) continue;
        if ((bits(value) & ~within) != 0) continue;
        SafeInvoke<E>(actionPerValueMatched, value, false);
    }
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
