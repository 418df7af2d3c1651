#pragma once
// dynamic_cast of a component to one of its classes or interfaces, remembered per dynamic type: a
// cast of a type not seen lately walks the class hierarchy, later ones only look the type up. Lookups
// by type (GetComponent, the per-frame walks of drawing, layout and events) do it for every component
// they pass. Meant for complete objects (not from inside constructors or destructors).

#include "engine/core/Component.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

template <class T>
T* ComponentCast(Component* component) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        // The distance from the Component part to the T part is the same in every complete object of
        // one type; PTRDIFF_MIN stands for "not a T". A small table indexed by the type's address: a
        // type that lands on a taken place replaces what was there.
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        thread_local std::array<Entry, 64> entries{};
        const std::type_info* type = &typeid(*component);
        auto key = reinterpret_cast<std::uintptr_t>(type);
        Entry& entry = entries[((key >> 3) * 0x9E3779B97F4A7C15ull) >> 58];
        if (entry.type != type) {
            auto* cast = dynamic_cast<Target*>(component);
            entry.type = type;
            entry.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : PTRDIFF_MIN;
        }
        if (entry.offset == PTRDIFF_MIN) return nullptr;
        return reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + entry.offset);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<std::remove_cv_t<T>>(const_cast<Component*>(component));
}

} // namespace Engine
