#pragma once
// The weapons scene's built-in layout, with placeholder art: the three animals' weapon slots, the
// summed damage and reload bars, the list and grid views of the weapon cards, the view toggle, the
// confirm and back buttons, and the scene's controller wired to them.

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Menu {

class WeaponsSelection;

class WeaponsSelectionTemplate {
public:
    WeaponsSelectionTemplate() = delete;

    // Lays the scene out in the scene being loaded and returns its controller.
    static vx::ObjectRef<WeaponsSelection> Build();
};

} // namespace Vexlings::Game::Menu
