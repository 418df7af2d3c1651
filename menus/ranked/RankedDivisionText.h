#pragma once
// A text that shows the division letter of an icon when asked, so an icon's change can show the new
// letter at the chosen moment of its animation.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class RankedDivisionIcon;

class RankedDivisionText : public Engine::ComponentBase<RankedDivisionText> {
public:
    vx::ObjectRef<RankedDivisionIcon> _divisionIcon;

    // The text on this object takes the icon's remembered letter.
    void Refresh();
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
