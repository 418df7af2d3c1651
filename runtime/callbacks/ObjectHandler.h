#pragma once
// A completion handler that is an engine object (a button, an overlay) handed to the completion
// protocol, which holds handlers by std::shared_ptr: the pointer keeps the object's memory (not the
// object: it may still be destroyed, and then ignores the calls) for as long as it is held.

#include "base/types/ObjectRef.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
std::shared_ptr<T> ObjectHandler(T* object) {
    if (!object) return nullptr;
    vx::ObjectRef<T> keep(object);
    return std::shared_ptr<T>(object, [keep](T*) mutable { keep.reset(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
