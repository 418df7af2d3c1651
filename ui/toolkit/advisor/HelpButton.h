#pragma once
// The small button that opens the help of a scene or panel: the "Help" section of the hint
// collection it is given, or of the scene's own when none is.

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

    void Awake() override;
    // Nothing when neither the button's collection nor the scene's exists.
    void ShowHelp();
};

} // namespace Vexlings::Game::Battlefield::GUI
