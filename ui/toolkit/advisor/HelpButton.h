#pragma once
// The small button that opens the help of a scene or panel: the hint collection it is given, or the
// scene's own when none is.

#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield::GUI {

class HelpButton : public Engine::ComponentBase<HelpButton, VexlingsButton> {
public:
    vx::ObjectRef<HintCollection> Hints;

    template <class V>
    static void Fields(V& v) {
        VexlingsButton::Fields(v);
        v.Link("Hints", &HelpButton::Hints);
    }
};

} // namespace Vexlings::Game::Battlefield::GUI
