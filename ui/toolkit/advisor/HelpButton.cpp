/*
 * Connects a button's click to the help of a hint collection, looked up at each click.
 */
#include "ui/toolkit/advisor/HelpButton.h"

#include "engine/core/FieldListCopy.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::HelpButton);

namespace Vexlings::Game::Battlefield::GUI {

void HelpButton::Awake() {
    VexlingsButton::Awake();
    const vx::ObjectRef<HelpButton> self(this);
    onClick().AddListener([self] {
        if (self.alive()) self->ShowHelp();
    });
}

void HelpButton::ShowHelp() {
    // A given collection that has been destroyed also falls back to the scene's.
    const auto hints = Hints.alive() ? Hints : HintCollection::SceneHints();
    if (hints.alive()) hints->ShowHelp();
}

} // namespace Vexlings::Game::Battlefield::GUI
