#pragma once
// The sorting an interface element's canvas had before it was given an order of its own, kept beside
// the canvas so that it can be put back; the object's tag stays free for the lookups that use it.

#include "engine/core/Component.h"

namespace Vexlings::Game::Utils {

class CanvasSortOrderMemory final : public Engine::ComponentBase<CanvasSortOrderMemory> {
public:
    int PreviousSortingOrder = 0;
    bool PreviousOverrideSorting = false;
};

} // namespace Vexlings::Game::Utils
