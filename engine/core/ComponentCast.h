#pragma once
// dynamic_cast of a component to one of its classes or interfaces, remembered per dynamic type
// (ObjectCast). Lookups by type (GetComponent, the per-frame walks of drawing, layout and events)
// do it for every component they pass. Meant for complete objects (not from inside constructors or
// destructors).

#include "engine/core/Component.h"
#include "engine/core/ObjectCast.h"

#include <type_traits>

namespace Engine {

template <class T>
T* ComponentCast(Component* component) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return component;
    } else {
        return ObjectCast<Target>(component);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<std::remove_cv_t<T>>(const_cast<Component*>(component));
}

} // namespace Engine
